/*
 * Serializes an object graph to bytes in a single forward pass. A queue starts with the root, and
 * writing one object's members puts newly met reference objects at its end, so these become
 * top-level records later, while value types and first-met strings are written in place. Ids,
 * library records and class metadata depend on what was written before, so the order of calls is
 * part of the output: moving a look-up or a library announcement changes the ids that follow. Data
 * that does not fit the format ends the pass with an exception and no bytes are returned.
 */
#include "engine/nrbf/Writer.h"

#include "engine/log/Exceptions.h"
#include "engine/nrbf/Document.h"
#include "engine/nrbf/RecordType.h"

#include <climits>
#include <deque>
#include <optional>
#include <string>
#include <unordered_map>

namespace Engine::Nrbf {
namespace {

// Holds the state of one run: the output, the id counter, the queue and what has been announced so
// far. It serves a single Run(), which moves the output away at the end.
class StreamWriter {
public:
    explicit StreamWriter(const Document& doc) : doc_(doc), ids_(doc.ObjectCount(), NoId) {
        out_.reserve(doc.ObjectCount() * 16 + 256); // about what a save record takes per object
    }

    std::vector<std::uint8_t> Run() {
        const ObjectIndex root = doc_.Root();
        Record(RecordType::SerializedStreamHeader);
        bool isNew = false;
        // The root is looked up before anything else, so it gets id 1, and later references to it
        // find that id and do not queue it again.
        Int32(Lookup(root, isNew));
        Int32(-1); // header id, as the formatter writes it
        Int32(1);
        Int32(0);
        // The root is written even when it is a value type or a string, at the top level.
        queue_.push_back(root);
        // The loop also covers objects queued while it runs. An object enters the queue only when
        // its id is new, so cycles come to an end.
        while (!queue_.empty()) {
            const ObjectIndex next = queue_.front();
            queue_.pop_front();
            WriteTopLevel(next, ids_[next]);
        }
        Record(RecordType::MessageEnd);
        return std::move(out_);
    }

private:
    // Object ids follow the .NET formatter: one counter for objects and libraries; every
    // look-up of a reference-type object advances it, even for an object that already has an
    // id (unless it is the object looked up just before); value types take the negated counter.
    std::int32_t Lookup(ObjectIndex index, bool& isNew) {
        // Example: after the root (1), looking up A, B, A, C gives 2, 3, 2, 5, because the
        // repeated A uses up 4 without showing it. Looking up A twice in a row advances the
        // counter only once.
        if (previous_ && *previous_ == index) {
            isNew = false;
            return previousId_;
        }
        std::int32_t& known = ids_.at(index);
        isNew = known == NoId;
        const std::int32_t id = isNew ? counter_ : known;
        if (isNew) known = id;
        ++counter_;
        previous_ = index;
        previousId_ = id;
        return id;
    }

    // Returns the id of a library and, on first use, writes its record straight to the output. It
    // must therefore run before the first byte of the record that needs the id, or the library
    // record would land in the middle of it.
    std::int32_t LibraryId(const std::string& name) {
        auto it = libraries_.find(name);
        if (it != libraries_.end()) return it->second;
        const std::int32_t id = counter_++;
        // A new library breaks the "looked up just before" rule: the next look-up advances the
        // counter even if it is for the same object as the last one.
        previous_.reset();
        libraries_.emplace(name, id);
        Record(RecordType::BinaryLibrary);
        Int32(id);
        String(name);
        return id;
    }

    void Byte(std::uint8_t b) { out_.push_back(b); }
    void Record(RecordType t) { Byte(static_cast<std::uint8_t>(t)); }
    // Writes the lowest byte first by shifting, so the result does not depend on the host's byte
    // order. The width comes from T: 0x01020304 as 32 bits gives 04 03 02 01.
    template <typename T> void LE(T v) {
        auto u = static_cast<std::uint64_t>(v);
        std::uint8_t bytes[sizeof(T)];
        for (std::size_t i = 0; i < sizeof(T); ++i) bytes[i] = static_cast<std::uint8_t>(u >> (8 * i));
        out_.insert(out_.end(), bytes, bytes + sizeof(T));
    }
    void Int32(std::int32_t v) { LE<std::uint32_t>(static_cast<std::uint32_t>(v)); }
    void Count(std::size_t n, const char* what) {
        // Counts are signed 32-bit in the stream, so a larger one would turn negative in the cast
        // below.
        if (n > 0x7FFFFFFFu) throw ArgumentException(std::string(what) + " too large for the format", "document");
        Int32(static_cast<std::int32_t>(n));
    }

    // The length prefix counts bytes, not characters, and holds seven bits per byte, low bits
    // first, with the top bit set while more follow: 300 becomes AC 02. The do-while makes an
    // empty string still write its single 0 byte.
    void String(const std::string& s) {
        if (s.size() > 0x7FFFFFFFu) throw ArgumentException("string too long for the format", "document");
        auto n = static_cast<std::uint32_t>(s.size());
        do {
            std::uint8_t b = n & 0x7F;
            n >>= 7;
            if (n) b |= 0x80;
            Byte(b);
        } while (n);
        out_.insert(out_.end(), s.begin(), s.end());
    }

    // Encodes one code point in one to four bytes with no length before it, since the lead byte
    // tells the length: U+20AC becomes E2 82 AC.
    void Utf8(char32_t c) {
        if (c < 0x80) Byte(static_cast<std::uint8_t>(c));
        else if (c < 0x800) { Byte(0xC0 | (c >> 6)); Byte(0x80 | (c & 0x3F)); }
        else if (c < 0x10000) { Byte(0xE0 | (c >> 12)); Byte(0x80 | ((c >> 6) & 0x3F)); Byte(0x80 | (c & 0x3F)); }
        else if (c < 0x110000) {
            Byte(0xF0 | (c >> 18)); Byte(0x80 | ((c >> 12) & 0x3F)); Byte(0x80 | ((c >> 6) & 0x3F)); Byte(0x80 | (c & 0x3F));
        } else throw ArgumentException("Char value outside Unicode", "document");
    }

    // Writes the bare value with no type tag, so a reader can only go by the declared type. That
    // is why the value must match it exactly: an Int16 in an Int32 member throws instead of being
    // widened, as two bytes where four are expected would shift everything after them.
    void RawPrimitive(PrimitiveType declared, const Value& v) {
        if (!v.IsPrimitive())
            throw ArgumentException(std::string("a ") + std::string(PrimitiveTypeName(declared)) + " member holds " +
                                        (v.IsNull() ? "null" : "an object"), "document");
        const Primitive& p = v.AsPrimitive();
        if (p.Type != declared)
            throw ArgumentException(std::string("a ") + std::string(PrimitiveTypeName(declared)) + " member holds a " +
                                        std::string(PrimitiveTypeName(p.Type)), "document");
        switch (declared) {
        case PrimitiveType::Boolean: case PrimitiveType::Byte: case PrimitiveType::SByte:
            // The narrowing casts here and below keep the low bytes of Bits, which are the right
            // ones for negative values too: an SByte of -1 is written as FF.
            Byte(static_cast<std::uint8_t>(p.Bits));
            break;
        case PrimitiveType::Char: Utf8(p.AsChar()); break;
        case PrimitiveType::Decimal: String(p.Text); break;
        case PrimitiveType::Int16: case PrimitiveType::UInt16: LE<std::uint16_t>(static_cast<std::uint16_t>(p.Bits)); break;
        case PrimitiveType::Int32: case PrimitiveType::UInt32: case PrimitiveType::Single:
            LE<std::uint32_t>(static_cast<std::uint32_t>(p.Bits));
            break;
        case PrimitiveType::Int64: case PrimitiveType::UInt64: case PrimitiveType::Double:
        case PrimitiveType::TimeSpan: case PrimitiveType::DateTime:
            LE<std::uint64_t>(p.Bits);
            break;
        default: throw ArgumentException("invalid primitive type in the document", "document");
        }
    }

    // Writes what a member's type byte leaves open: the primitive type, or the class name with its
    // library id. Other types add nothing. The library must have been announced already, since
    // at() throws for an unknown name.
    void AdditionalInfo(const MemberType& t) {
        switch (t.Type) {
        case BinaryType::Primitive: case BinaryType::PrimitiveArray: Byte(static_cast<std::uint8_t>(t.Primitive)); break;
        case BinaryType::SystemClass: String(t.ClassName); break;
        case BinaryType::Class:
            String(t.ClassName);
            Int32(libraries_.at(t.Library));
            break;
        default: break;
        }
    }

    void WriteTopLevel(ObjectIndex index, std::int32_t id) {
        const Object& o = doc_.At(index);
        switch (o.Kind) {
        case ObjectKind::Class: WriteClass(index, id); break;
        case ObjectKind::String:
            Record(RecordType::BinaryObjectString);
            Int32(id);
            String(o.Text);
            break;
        case ObjectKind::Array: WriteArray(o, id); break;
        }
    }

    void WriteClass(ObjectIndex index, std::int32_t id) {
        const Object& o = doc_.At(index);
        const ClassInfo& info = doc_.Class(o.ClassIndex);
        // Checked before any byte of this object is written, because the loops below index names,
        // types and values together.
        if (o.Values.size() != info.MemberNames.size() || info.MemberTypes.size() != info.MemberNames.size())
            throw ArgumentException("class " + info.Name + ": values, member names and types differ in number", "document");
        if (o.ClassIndex >= librariesDone_.size()) librariesDone_.resize(doc_.ClassCount(), false);
        if (!librariesDone_[o.ClassIndex]) {
            // The libraries a class names are announced before its first record, once.
            if (!info.IsSystem()) LibraryId(info.Library);
            for (const MemberType& t : info.MemberTypes)
                if (t.Type == BinaryType::Class) LibraryId(t.Library);
            librariesDone_[o.ClassIndex] = true;
        }

        const std::int32_t known = MetadataId(o.ClassIndex, info, id);
        if (known != NoMetadata) {
            Record(RecordType::ClassWithId);
            Int32(id);
            Int32(known);
        } else {
            Record(info.IsSystem() ? RecordType::SystemClassWithMembersAndTypes : RecordType::ClassWithMembersAndTypes);
            Int32(id);
            String(info.Name);
            Count(info.MemberNames.size(), "member count");
            for (const std::string& n : info.MemberNames) String(n);
            // The type bytes of all members come first and their additional info after them in a
            // second pass, so the two loops cannot be merged.
            for (const MemberType& t : info.MemberTypes) Byte(static_cast<std::uint8_t>(t.Type));
            for (const MemberType& t : info.MemberTypes) AdditionalInfo(t);
            if (!info.IsSystem()) Int32(libraries_.at(info.Library));
        }
        // Member values follow the metadata or the reference to it without names or count; a
        // reader matches them by position alone.
        for (std::size_t i = 0; i < info.MemberTypes.size(); ++i) WriteMember(info.MemberTypes[i], o.Values[i]);
    }

    // The formatter remembers only the first layout it wrote per type name. An object of that
    // type with the same members refers back to it; one with another layout (a filled Dictionary
    // after an empty one, say) gets its full metadata every time, and is never referred to.
    // Returns the id to refer to, or NoMetadata when the full record is to be written.
    std::int32_t MetadataId(std::uint32_t classIndex, const ClassInfo& info, std::int32_t id) {
        if (classIndex >= byClass_.size()) byClass_.resize(doc_.ClassCount(), Unseen);
        // The decision is made once per class index. Example: class 0 is first written as object
        // 1, so this returns NoMetadata and stores 1, and its later objects refer to 1. Class 3
        // with the same name but more members stores NoMetadata and is written in full each time.
        std::int32_t& decided = byClass_[classIndex];
        if (decided != Unseen) return decided;
        auto [first, isFirst] = firstByName_.try_emplace(info.Name, classIndex, id);
        if (isFirst) {
            decided = id;
            return NoMetadata; // written in full now, referred to from here on
        }
        const ClassInfo& earlier = doc_.Class(first->second.first);
        // The library and the member types count as part of the layout, so classes that share only
        // a name and member names are not merged.
        const bool same = earlier.Library == info.Library && earlier.MemberNames == info.MemberNames &&
                          earlier.MemberTypes == info.MemberTypes;
        decided = same ? first->second.second : NoMetadata;
        return decided;
    }

    // Writes one member or array element. The order of the tests matters: a declared primitive is
    // written raw, so null there is an error, while for other declared types each value starts
    // with a record type that tells the reader what follows.
    void WriteMember(const MemberType& t, const Value& v) {
        if (t.Type == BinaryType::Primitive) {
            RawPrimitive(t.Primitive, v);
            return;
        }
        if (v.IsNull()) {
            Record(RecordType::ObjectNull);
            return;
        }
        if (v.IsPrimitive()) {
            // A primitive in a member not declared as one, such as a boxed number in an object
            // field, carries its own type byte.
            Record(RecordType::MemberPrimitiveTyped);
            Byte(static_cast<std::uint8_t>(v.AsPrimitive().Type));
            RawPrimitive(v.AsPrimitive().Type, v);
            return;
        }
        const ObjectIndex index = v.AsObject();
        const Object& o = doc_.At(index);
        if (o.Kind == ObjectKind::Class && doc_.Class(o.ClassIndex).IsValueType) {
            // Inline value types are the only objects written by recursion, as reference types
            // wait in the queue. The limit turns a value type that contains itself into an
            // exception instead of a stack overflow.
            if (++inlineDepth_ > 64) throw ArgumentException("value types nested too deeply (a cycle?)", "document");
            // The id comes straight from the counter, not from Lookup, so a value type met twice
            // is written twice under different ids: with the counter at 5 it gets -5 and the
            // counter moves to 6.
            WriteClass(index, -(counter_++));
            --inlineDepth_;
            return;
        }
        bool isNew = false;
        const std::int32_t id = Lookup(index, isNew);
        // A string is written out where it is first met and is never queued from here; later uses
        // become references to that id.
        if (o.Kind == ObjectKind::String && isNew) {
            Record(RecordType::BinaryObjectString);
            Int32(id);
            String(o.Text);
            return;
        }
        // Only the first reference queues the object. The reference itself is written either way
        // and may point forward to a record that comes later in the stream.
        if (isNew) queue_.push_back(index);
        Record(RecordType::MemberReference);
        Int32(id);
    }

    void WriteArray(const Object& o, std::int32_t id) {
        switch (o.Array) {
        case ArrayKind::Primitive:
            Record(RecordType::ArraySinglePrimitive);
            Int32(id);
            Count(o.Values.size(), "array length");
            Byte(static_cast<std::uint8_t>(o.Element.Primitive));
            // Elements follow the single type byte without tags, so a null or a value of another
            // type throws.
            for (const Value& v : o.Values) RawPrimitive(o.Element.Primitive, v);
            return;
        case ArrayKind::String:
        case ArrayKind::Object:
            Record(o.Array == ArrayKind::String ? RecordType::ArraySingleString : RecordType::ArraySingleObject);
            Int32(id);
            Count(o.Values.size(), "array length");
            // Elements are written as members declared Object, so each string still gets its own
            // record or a reference to an earlier one.
            Elements(o.Values, MemberType::Object());
            return;
        case ArrayKind::Binary:
            // Done before the BinaryArray record starts, because a new library writes a record of
            // its own and AdditionalInfo below needs its id.
            if (o.Element.Type == BinaryType::Class) LibraryId(o.Element.Library);
            Record(RecordType::BinaryArray);
            Int32(id);
            Byte(0); // single dimension
            Int32(1);
            Count(o.Values.size(), "array length");
            Byte(static_cast<std::uint8_t>(o.Element.Type));
            AdditionalInfo(o.Element);
            if (o.Element.Type == BinaryType::Primitive) {
                for (const Value& v : o.Values) RawPrimitive(o.Element.Primitive, v);
                return;
            }
            Elements(o.Values, o.Element);
            return;
        }
    }

    // Writes elements that may be null, holding back each run of nulls until a value or the end
    // shows its length. Three nulls between two values become one ObjectNullMultiple256 record
    // with count 3.
    void Elements(const std::vector<Value>& values, const MemberType& element) {
        std::size_t nulls = 0;
        auto flush = [&] {
            if (nulls == 1) Record(RecordType::ObjectNull);
            else if (nulls > 1 && nulls < 256) {
                Record(RecordType::ObjectNullMultiple256);
                Byte(static_cast<std::uint8_t>(nulls));
            } else if (nulls >= 256) {
                Record(RecordType::ObjectNullMultiple);
                Count(nulls, "null run");
            }
            nulls = 0;
        };
        for (const Value& v : values) {
            if (v.IsNull()) {
                ++nulls;
                continue;
            }
            flush();
            WriteMember(element, v);
        }
        // Nulls at the end of the array have no value after them to trigger the flush.
        flush();
    }

    const Document& doc_;
    std::vector<std::uint8_t> out_;
    // The next free number, shared by objects, libraries and inline value types.
    std::int32_t counter_ = 1;
    std::optional<ObjectIndex> previous_;
    std::int32_t previousId_ = 0;
    int inlineDepth_ = 0;
    static constexpr std::int32_t NoId = 0; // ids start at 1
    std::vector<std::int32_t> ids_;          // ObjectIndex -> id, NoId until looked up
    std::unordered_map<std::string, std::int32_t> libraries_;
    // Object ids are never 0, so 0 and INT32_MIN are free as markers.
    static constexpr std::int32_t NoMetadata = 0;
    static constexpr std::int32_t Unseen = INT32_MIN;
    std::vector<bool> librariesDone_; // ClassIndex -> its libraries are written
    std::vector<std::int32_t> byClass_;                                                // ClassIndex -> decision
    std::unordered_map<std::string, std::pair<std::uint32_t, std::int32_t>> firstByName_; // name -> (class, id)
    // First in, first out, so top-level records appear in the order in which their objects were
    // first referred to.
    std::deque<ObjectIndex> queue_;
};

} // namespace

std::vector<std::uint8_t> Writer::Write(const Document& document) { return StreamWriter(document).Run(); }

} // namespace Engine::Nrbf
