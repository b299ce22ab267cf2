/*
 * Builds the named cultures on request and decides which culture a thread formats with. A thread
 * keeps a shared pointer to an immutable culture, filled from the process default on its first
 * Current() call and afterwards replaced only by SetCurrent or SetDefault on that same thread. The
 * mutex guards the default pointer alone, since the per-thread slot is visible to no other thread.
 */
#include "engine/format/CultureInfo.h"

#include <memory>
#include <mutex>

namespace Engine {

namespace {

// Starts from the struct defaults, so only differences are set; the "." and "," separators stay as
// they are.
CultureInfo MakeEnUs() {
    CultureInfo c;
    c.Name = "en-US";
    auto& n = c.NumberFormat;
    n.PercentPositivePattern = 1;
    n.PercentNegativePattern = 1;
    n.CurrencySymbol = "$";
    n.CurrencyNegativePattern = 1;
    n.PositiveInfinitySymbol = "\u221e";
    n.NegativeInfinitySymbol = "-\u221e";
    auto& d = c.DateTimeFormat;
    d.ShortDatePattern = "M/d/yyyy";
    d.LongDatePattern = "dddd, MMMM d, yyyy";
    d.ShortTimePattern = "h:mm tt";
    d.LongTimePattern = "h:mm:ss tt";
    d.MonthDayPattern = "MMMM d";
    d.YearMonthPattern = "MMMM yyyy";
    return c;
}

CultureInfo MakeRuRu() {
    CultureInfo c;
    c.Name = "ru-RU";
    auto& n = c.NumberFormat;
    n.NumberDecimalSeparator = n.PercentDecimalSeparator = n.CurrencyDecimalSeparator = ",";
    n.NumberGroupSeparator = n.PercentGroupSeparator = n.CurrencyGroupSeparator = "\u00a0";
    n.PercentPositivePattern = 0;
    n.PercentNegativePattern = 0;
    n.CurrencySymbol = "\u20bd";
    // With the patterns listed in the header, 3 puts 5 as "5 ₽" and 8 puts -5 as "-5 ₽".
    n.CurrencyPositivePattern = 3;
    n.CurrencyNegativePattern = 8;
    n.NaNSymbol = "\u043d\u0435\u00a0\u0447\u0438\u0441\u043b\u043e";
    n.PositiveInfinitySymbol = "\u221e";
    n.NegativeInfinitySymbol = "-\u221e";
    auto& d = c.DateTimeFormat;
    d.ShortDatePattern = "dd.MM.yyyy";
    d.LongDatePattern = "d MMMM yyyy 'г.'";
    d.ShortTimePattern = "HH:mm";
    d.LongTimePattern = "HH:mm:ss";
    d.MonthDayPattern = "d MMMM";
    d.YearMonthPattern = "MMMM yyyy 'г.'";
    d.DateSeparator = ".";
    // Sunday comes first because the formatter indexes this table with DayOfWeek, where Sunday is
    // 0.
    d.DayNames = {"воскресенье", "понедельник", "вторник", "среда", "четверг", "пятница", "суббота"};
    d.AbbreviatedDayNames = {"вс", "пн", "вт", "ср", "чт", "пт", "сб"};
    d.MonthNames = {"январь", "февраль", "март",    "апрель",  "май",    "июнь",
                    "июль",   "август",  "сентябрь", "октябрь", "ноябрь", "декабрь"};
    // Must be set as well: the default initializer copied the English MonthNames at construction
    // and does not follow the assignment above.
    d.MonthGenitiveNames = {"января", "февраля", "марта",    "апреля",  "мая",    "июня",
                            "июля",   "августа", "сентября", "октября", "ноября", "декабря"};
    d.AbbreviatedMonthNames = {"янв.", "февр.", "март", "апр.",  "май",   "июнь",
                               "июль", "авг.",  "сент.", "окт.", "нояб.", "дек."};
    return c;
}

std::mutex g_defaultMutex;
// Replaced whole, never edited in place, so a thread holding the old one keeps a valid copy.
std::shared_ptr<const CultureInfo> g_default = std::make_shared<const CultureInfo>();

struct ThreadCulture {
    std::shared_ptr<const CultureInfo> culture;
};
thread_local ThreadCulture t_current;

} // namespace

const CultureInfo& CultureInfo::Invariant() {
    static const CultureInfo invariant;
    return invariant;
}

std::optional<CultureInfo> CultureInfo::Get(std::string_view name) {
    if (name.empty()) return Invariant();
    if (name == "en-US") return MakeEnUs();
    if (name == "ru-RU") return MakeRuRu();
    return std::nullopt;
}

const CultureInfo& CultureInfo::Current() {
    if (!t_current.culture) {
        std::lock_guard lock(g_defaultMutex);
        t_current.culture = g_default;
    }
    return *t_current.culture;
}

void CultureInfo::SetCurrent(const CultureInfo& culture) {
    // The copy is complete before the old pointer is released, so passing the reference from
    // Current() works.
    t_current.culture = std::make_shared<const CultureInfo>(culture);
}

void CultureInfo::SetDefault(const CultureInfo& culture) {
    // Copying before taking the lock keeps the locked part down to a pointer assignment.
    auto copy = std::make_shared<const CultureInfo>(culture);
    {
        std::lock_guard lock(g_defaultMutex);
        g_default = copy;
    }
    t_current.culture = copy;
}

// previous_ is a full copy, because SetCurrent may free the object that Current() refers to.
CultureScope::CultureScope(const CultureInfo& culture) : previous_(CultureInfo::Current()) {
    CultureInfo::SetCurrent(culture);
}

CultureScope::~CultureScope() { CultureInfo::SetCurrent(previous_); }

} // namespace Engine
