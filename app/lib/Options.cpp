/*
 * Turns the command line into one Options value or one error text, and holds the usage text
 * printed for it. Parsing runs in two stages: a first loop reads the global options up to the
 * first word without a dash, which becomes the command, and a chain of branches then reads what
 * followed according to that command. So the global values, such as the time limit and the backend
 * address, are settled before a command's checks use them. The small checkers at the top judge
 * single values, and the first error ends the parse. Nothing is run or opened from here directly.
 */
#include "app/lib/Options.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/format/DateTime.h"
#include "app/lib/SkinShareRun.h"
#include "platform/redis/RedisConnection.h"

namespace Vantor {
namespace {

// Succeeds only when the whole text is the number. from_chars stops at the first character it
// cannot use, so "12x" reads 12 but leaves ptr short of end and is refused. Empty text, a leading
// space or "+", and a value too large for T fail as well. After a refusal out may already hold the
// part that was read, so callers must not use it.
template <typename T>
bool ParseNumber(const std::string& text, T& out) {
    const char* end = text.data() + text.size();
    // For a floating-point T this also reads "inf" and "nan" as numbers, which is why the callers
    // that parse seconds test std::isfinite themselves.
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

// A day of game time: no command needs more, and a larger count only keeps the machine busy.
constexpr double kMostSeconds = 24.0 * 60.0 * 60.0;
// Sixty frames to a game second, so kMostFrames comes to 86400 * 60 = 5,184,000. That fits an int
// with plenty of room; a longer day limit or a finer frame has to keep it so, because the cast
// does not check.
constexpr double kFrameSeconds = 1.0 / 60.0;
constexpr int kMostFrames = static_cast<int>(kMostSeconds / kFrameSeconds);

// Game seconds a lap can take at most: the slowest lap of each race road, with room to spare. A
// lap count whose laps cannot end within the time limit would only run into it.
constexpr double kArcadeLapSeconds = 75.0;
// Kept apart from the arcade figure although both are 75, so each road's limit can change alone.
// The usage text quotes 75 s a lap for both and has to follow such a change.
constexpr double kOnlineLapSeconds = 75.0;

// Longest texts taken for an account: an e-mail address as mail allows it, and room for any name.
constexpr std::size_t kMostEmailBytes = 254;
// This limit and the two beside it count bytes, not characters: a password of four-byte characters
// reaches it after 32 of them.
constexpr std::size_t kMostPasswordBytes = 128;
// Used for the account name and for the online room name alike, so raising it for one raises it
// for the other.
constexpr std::size_t kMostNameBytes = 64;

// Walks the text one encoded character at a time: the lead byte tells how many continuation bytes
// follow and gives the top bits, and each continuation byte adds six more. For the bytes C3 A9 the
// lead gives 3 with one byte to follow, then (3 << 6) | 0x29 = 0xE9, which is accepted. Empty text
// counts as valid, so callers that need some text test for that themselves.
bool ValidUtf8(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        const auto c = static_cast<unsigned char>(text[i]);
        std::size_t extra = 0;
        std::uint32_t cp = 0;
        if (c < 0x80) {
            // ASCII bytes are judged here and skipped at once, so tabs, line breaks and the delete
            // character make the whole text invalid, and the decoding below deals only with longer
            // sequences.
            if (c < 0x20 || c == 0x7f) return false; // control characters are no part of a name
            ++i;
            continue;
        } else if ((c & 0xe0) == 0xc0) {
            extra = 1;
            cp = c & 0x1f;
        } else if ((c & 0xf0) == 0xe0) {
            extra = 2;
            cp = c & 0x0f;
        } else if ((c & 0xf8) == 0xf0) {
            extra = 3;
            cp = c & 0x07;
        } else {
            // Reached by a byte that cannot start a character: a stray continuation byte (80 to
            // BF) or a lead of F8 and above.
            return false;
        }
        // The last continuation byte sits at i + extra, so that index has to lie inside the text.
        // A three-byte lead at index 0 of a two-byte text gives 0 + 2 >= 2 and is refused; without
        // this test the loop below would read past the end of the view.
        if (i + extra >= text.size()) return false;
        for (std::size_t k = 1; k <= extra; ++k) {
            const auto n = static_cast<unsigned char>(text[i + k]);
            if ((n & 0xc0) != 0x80) return false;
            cp = (cp << 6) | (n & 0x3f);
        }
        // The smallest code point each length may carry, indexed by the number of continuation
        // bytes; entry 0 only fills the place, as ASCII has already left the loop body. It refuses
        // overlong forms: C0 AF decodes to 0x2F, below 0x80. The other tests refuse surrogate
        // halves and values past the end of Unicode, which a four-byte form can still spell: F5 80
        // 80 80 gives 0x140000.
        const std::uint32_t least[] = {0, 0x80, 0x800, 0x10000};
        if (cp < least[extra] || cp > 0x10ffff || (cp >= 0xd800 && cp <= 0xdfff)) return false;
        i += extra + 1;
    }
    return true;
}

// A text an option passes on to the game (a name, an address): readable, and of a sane length.
std::optional<std::string> CheckText(const std::string& what, const std::string& text, std::size_t most) {
    // The result is the error text, and an empty optional means the text passed, so callers write
    // "if (auto error = ...)" and hand it to fail. Length comes first, which keeps a huge text
    // from being decoded at all. Both messages name the option and not the text itself, so a
    // refused password is not repeated in the output. An empty text passes.
    if (text.size() > most) return what + " is " + std::to_string(text.size()) + " bytes long; at most " + std::to_string(most);
    if (!ValidUtf8(text)) return what + " is not UTF-8 text (or holds control characters)";
    return std::nullopt;
}

// A name the game turns into a file of its content folder: plain letters, digits, "_" and "-".
std::optional<std::string> CheckContentName(const std::string& what, const std::string& name) {
    // Same convention as CheckText: a filled result is the error. The permitted set has no dot,
    // slash or backslash, so a name cannot point to another folder or bring its own extension. The
    // letters are compared as ranges instead of through the locale's character functions, so the
    // outcome is the same on every machine's settings. A name that passes has only the right form;
    // whether such a track exists is not looked up here.
    if (name.empty() || name.size() > 64) return what + " needs a name of 1 to 64 characters";
    for (char c : name)
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-'))
            return what + " needs a plain name (letters, digits, _ and -), not " + (ValidUtf8(name) ? "\"" + name + "\"" : "that text");
    return std::nullopt;
}

} // namespace

// One string built from adjacent literals, so each row needs its own "\n" or it runs into the
// next. The numbers and choices in it are typed by hand and not taken from the constants above or
// the checks in ParseOptions: a changed limit, default, option or command has to be changed here
// too.
std::string UsageText() {
    return "usage: vantor [options] [command [arguments]]\n"
           "\n"
           "Runs the game headlessly: builds the services, runs the start-up and plays a scenario\n"
           "on a virtual clock, printing the game's log.\n"
           "\n"
           "options:\n"
           "  --data DIR         data folder for saves and preferences (default: vantor-data)\n"
           "  --frames N         number of frames to run (default: 600; at most a day of game time)\n"
           "  --seconds S        game seconds to run instead of a frame count (at most 86400)\n"
           "  --seed N           random seed (default: 1)\n"
           "  --device-id ID     device identifier, which keys the save cipher\n"
           "  --remote-config F  JSON object of remote-configuration values, e.g. {\"IsGameUpdating\": true}\n"
           "  --privacy A        answer to the first-launch privacy popup: accept (default) or decline\n"
           "  --clock T          fixed device clock, ISO-8601 UTC (e.g. 2024-05-01T10:00:00Z);\n"
           "                     default: the system clock\n"
           "  --time-limit S     game seconds a command may take before it fails (default: 600);\n"
           "                     a lap count must fit in it (75 s a lap)\n"
           "  --backend ADDR     online services (multiplayer rooms, realtime database) on the Redis\n"
           "                     server redis://[USER@]HOST:PORT, its password in VANTOR_REDIS_PASSWORD,\n"
           "                     every process with one VANTOR_TOKEN_KEY; default: in-process stand-ins\n"
           "  --verbose          also print debug lines\n"
           "  --help             show this text\n"
           "\n"
           "commands:\n"
           "  (none)             start the game, reach the garage, run the frames, save and quit.\n"
           "                     A forced update shows \"GameUpdated\" and quits; declining privacy quits.\n"
           "  race --mode M --level N\n"
           "                     from the garage, start level N of game mode M (Circuit, Elimination,\n"
           "                     TimeAttack, Duel, Drift, PointToPoint) with the player's car on the\n"
           "                     race autopilot; watch every car to the finish; print the grid, lap\n"
           "                     times, positions with finish times, whether each computer driver stayed\n"
           "                     on the road, and the rewards; return to the garage and save.\n"
           "                     With --mode Parking: park the selected car on level N's spot, drive it a\n"
           "                     few metres, print where it stands and return to the garage.\n"
           "                     Exits 1 when the time limit is reached first.\n"
           "  garage             in the garage, browse the cars, buy one and select it, fit a body-kit\n"
           "                     part and a rim, buy a tuning level; print each step and the wallet\n"
           "                     (a step the save cannot take, owned or beyond the wallet, is skipped).\n"
           "  paint              in the garage, open the paint screen from the hub, paint the whole car\n"
           "                     and two parts in two materials, buy a picked colour for gems; print each\n"
           "                     step, the wallet and the stored paint. Then bake the car and write its\n"
           "                     skins as skins/<car>_Final.png, _Metallic.png (and _Normal.png) into\n"
           "                     the data folder, printing sizes, times and memory.\n"
           "  vinyl              in the garage, open the vinyl screen from the hub, pick a vinyl, place,\n"
           "                     turn, scale and recolour it, buy it, leave, and show it kept after the\n"
           "                     car is shown again; print each step, the wallet and the stored layers.\n"
           "  character          in the garage, open the character screen from the menu, switch to the\n"
           "                     second driver, change the hair, a colour, a blend shape and the height,\n"
           "                     buy two priced items from the basket with coins, save and leave; print\n"
           "                     the record as reloaded and the wallet (a second run shows the same driver).\n"
           "  tour               the whole road: race Circuit level 0, spend the winnings in the garage\n"
           "                     session (skipped when nothing is left to buy), race Circuit level 1 with\n"
           "                     the car, back to the garage and save.\n"
           "  shop [--store-answer success|cancel|decline|defer] [--stop-before-delivery]\n"
           "                     open the shop from the garage, print its tiles and prices, buy a coin\n"
           "                     pack (receipt check, reward popup rows, wallet before and after), watch\n"
           "                     a rewarded advert and print the chain's next item, print the exclusive\n"
           "                     sales' countdowns, save. The options script the store's answer and stop\n"
           "                     the run between payment and delivery (the next run delivers it).\n"
           "  settings           open the settings window from the overlay and walk its pages: each\n"
           "                     quality preset, auto-optimise, the custom level, the control modes,\n"
           "                     the four volumes and the language; print the stored keys and the\n"
           "                     engine's values after each step (a second run shows them read back).\n"
           "  stats              print the statistics window's list as its rows lay it out.\n"
           "  test-drive         in the garage, open the car screen, take the test drive of a car not\n"
           "                     owned, drive the free-ride road a while and come back to the garage.\n"
           "  test-scenes        load the test menu's scenes one by one, with the memory report after each,\n"
           "                     and press each scene's props, road, terrain and car buttons.\n"
           "  social [--email E --password P]\n"
           "                     three players befriend each other by short id: requests accepted and\n"
           "                     rejected, presence as one joins a room, a friend removed, a reputation\n"
           "                     award claimed, the rating board; prints each step and the nodes written;\n"
           "                     with --backend, two runs (own --data and --email) befriend each other\n"
           "  account [--email E --password P --name N --avatar FILE]\n"
           "                     sign in (or register) through the profile popup, save the name and an\n"
           "                     avatar (FILE, or a generated picture); print uid, short id, name and\n"
           "                     the stored avatar. A wrong password prints the failure text\n"
           "  online [--clients N --room NAME --private --laps N --skins --storage URL --email E --password P]\n"
           "                     enter online with N computer-driven clients: the prepared rooms with\n"
           "                     their counts, the region's ping, the public room NAME (default\n"
           "                     \"Vantor map 1\"), whose open world every member drives and the\n"
           "                     player leaves for the lobby, or a private room whose master starts\n"
           "                     its level, which every member races (--laps N: N laps instead of the\n"
           "                     level's), the race autopilot driving each own car: the grid with\n"
           "                     each car's owner and parts, laps and positions as each client sees\n"
           "                     them, the results, the chat and the microphones, each client's baked\n"
           "                     skin as it lands on that player's car in the others;\n"
           "                     with --backend, two --private runs meet in the first one's room;\n"
           "                     --skins: every client uploads its skin, the player's skin share\n"
           "                     fetches each (or takes it from its cache) onto that player's car;\n"
           "                     --storage http(s)://HOST[:PORT]/BUCKET (with --skins or --private):\n"
           "                     the skins go to that S3 store\n"
           "                     through upload addresses the backend signs (VANTOR_STORAGE_KEY_ID,\n"
           "                     VANTOR_STORAGE_SECRET, VANTOR_STORAGE_REGION give its signing pair)\n"
           "  tasks [--mode M --level N]\n"
           "                     print the daily and weekly tasks with their progress, play a race\n"
           "                     (default: PointToPoint level 0, whose awards page reports to the tasks)\n"
           "                     as \"race\" does and print what it reported, claim a completed task\n"
           "                     and print the award and the wallet, then the lists again with the\n"
           "                     lifetime tasks. A run on a later day (--clock) shows the daily tasks\n"
           "                     reset and the lifetime progress kept.\n"
           "  arcade             boot the arcade framework to its main menu (its scenes loaded by build\n"
           "                     index) and walk its pages: solo and versus, the game modes, the\n"
           "                     championship's races, quality and language, the coin reward, buying\n"
           "                     the garage's car, the race scene of the championship's first track loaded\n"
           "                     with its progress and back to the main menu, the quit page; print each page\n"
           "                     and the wallet (a second run keeps the language and the progression).\n"
           "  arcade --mode arcade|time-trial|championship [--players 1|2] [--track NAME] [--car N] [--laps L]\n"
           "                     the whole arcade road: boot and main menu, solo or versus, the mode, the\n"
           "                     track on the slide show (DesertLoop, HarbourRun, ArcadeCircuit or\n"
           "                     ArcadeSprint; in championship the cup whose first race it is), car N\n"
           "                     on the selection page, the race scene's\n"
           "                     sequence (grid, countdown, laps against the computer drivers, end of race,\n"
           "                     result), the coins of the place and the time-trial leaderboard, the\n"
           "                     progression saved, and back to the main menu's remembered page.\n"
           "  arcade drive       the arcade framework's car on its test ground (--players 2: two cars):\n"
           "                     spawned on a test grid, driven from a scripted key table (accelerate,\n"
           "                     steer, drift, brake, reverse, into a wall), paused and resumed; prints\n"
           "                     each car's speed, state, surface and position every second, its body\n"
           "                     sway, skid trails, brake lights and sounds, the flags over the other\n"
           "                     car, and the trackside crowd, whoosh and speaker.\n"
           "  arcade drive [--players 2] --ai N [--laps L] [--track NAME]\n"
           "                     the players' cars (scripted drivers) and N computer drivers race L laps\n"
           "                     (2) from the grid of an arcade test track on the arcade car physics:\n"
           "                     prints the grid, each car's looks, lap times, standings every 15 s, the\n"
           "                     finish order and each car's respawns; with the standings, the computer\n"
           "                     cars whose reflection probes are on near the player.\n"
           "  arcade select      boot the arcade main menu and read its selection pages: the gauges of\n"
           "                     every car, the garage round its cars and a purchase refused for want\n"
           "                     of coins, the track, category and championship slide shows moved both\n"
           "                     ways with their locks and medals, the car selection of one and two\n"
           "                     players with the race's cars, and the language chooser (\"LG\").\n"
           "  arcade garage [--players 2]\n"
           "                     boot the arcade main menu, earn coins, open the garage, browse to a car\n"
           "                     and buy it, customise its colour and buy an engine level, then pick it\n"
           "                     on the car selection (both players with two); prints the pages, counters,\n"
           "                     prices and the wallet (a second run finds the car owned and customised).\n"
           "  arcade track [--track NAME]\n"
           "                     race scripted cars on an arcade track (ArcadeCircuit, the default,\n"
           "                     ArcadeSprint, DesertLoop or HarbourRun): print the grid, the line\n"
           "                     crossings, laps, lap times,\n"
           "                     the standings every 15 s and the finish order.\n"
           "  arcade results     scripted races on the arcade circuit in arcade, time trial and a two-race\n"
           "                     championship: the result rows, the coins and unlocks paid, the name typed\n"
           "                     on the letter wheel, the leaderboard and the saved records.\n"
           "  netrace            networked cars in a private room (--clients 2 to 4): the master starts,\n"
           "                     each client spawns its car with its own parts at the slot the master\n"
           "                     gave it, reports ready, and on the master's start the autopilot races\n"
           "                     each own car two laps; each client prints the grid, the remote cars'\n"
           "                     positions as it sees them, its results in one finishing order, the\n"
           "                     chat lines and the microphone. With --backend the room is on the\n"
           "                     server and other processes race in it: --clients N (1 to 4) of this\n"
           "                     process, --players T (2 to 8) in the room, awaited before the start.\n"
           "  lobby              the scene lobby with computer-driven players: names and log-in, the\n"
           "                     region list, a named time room, quick matches into a free-ride room,\n"
           "                     ready states, the master's kick, the start rule and the synced scene\n"
           "                     load; prints each player's panel and player list.\n";
}

// Expects the arguments without the program's own name, since the first word without a dash
// becomes the command. A repeated option that takes a value replaces the earlier one. Seeing
// --help does not stop the parse: the arguments after it must still be valid, and "--help
// nonsense" fails on the unknown command.
ParseResult ParseOptions(const std::vector<std::string>& args) {
    Options options;
    // A failure carries no options at all, only the message, so a caller cannot go on with a
    // half-filled set.
    auto fail = [](std::string message) { return ParseResult{std::nullopt, std::move(message)}; };
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Steps the loop's own index, captured by reference, so that the value is not read again
        // as the next option. It takes whatever comes next, even text with a dash: "--data
        // --verbose" names a folder "--verbose", and "--seed -1" reaches the number parser instead
        // of the unknown-option branch. It returns false when the option is the last argument.
        auto value = [&](std::string& out) -> bool {
            if (i + 1 >= args.size()) return false;
            out = args[++i];
            return true;
        };
        std::string text;
        // Has to stay the first test: once a command is known, everything after it belongs to that
        // command, including words that are also global options. "race --verbose" therefore ends
        // as an unexpected argument of race, and --time-limit only counts before the command.
        if (!options.command.empty()) {
            options.arguments.push_back(arg);
        } else if (arg == "--help" || arg == "-h") {
            options.help = true;
        } else if (arg == "--verbose") {
            options.verbose = true;
        } else if (arg == "--data") {
            if (!value(text) || text.empty()) return fail("--data needs a folder");
            options.dataFolder = text;
        } else if (arg == "--frames") {
            // The order of the tests matters: value fills text, ParseNumber turns it into a
            // number, and only then is the range looked at. Zero frames is allowed, as is the
            // limit itself. The number is written straight into options, which does no harm on a
            // refusal because fail drops them.
            if (!value(text) || !ParseNumber(text, options.frames) || options.frames < 0 || options.frames > kMostFrames)
                return fail("--frames needs a whole number of frames from 0 to " + std::to_string(kMostFrames) +
                            " (a day of game time)");
        } else if (arg == "--seconds") {
            double s = 0;
            // The isfinite test is needed for "nan": it compares false with both bounds, so the
            // range test alone would let it through. Zero is allowed here, unlike for
            // --time-limit. Giving --frames as well does not clear this value or the other; both
            // are kept.
            if (!value(text) || !ParseNumber(text, s) || !std::isfinite(s) || s < 0 || s > kMostSeconds)
                return fail("--seconds needs a number of seconds from 0 to 86400 (a day of game time)");
            options.seconds = s;
        } else if (arg == "--seed") {
            if (!value(text) || !ParseNumber(text, options.seed)) return fail("--seed needs a whole number");
        } else if (arg == "--device-id") {
            if (!value(text) || text.empty()) return fail("--device-id needs an identifier");
            if (auto error = CheckText("--device-id", text, 128)) return fail(*error);
            options.deviceId = text;
        } else if (arg == "--remote-config") {
            if (!value(text) || text.empty()) return fail("--remote-config needs a JSON file");
            options.remoteConfigFile = text;
        } else if (arg == "--privacy") {
            if (!value(text) || (text != "accept" && text != "decline"))
                return fail("--privacy needs accept or decline");
            options.privacy = text == "accept" ? PrivacyAnswer::Accept : PrivacyAnswer::Decline;
        } else if (arg == "--clock") {
            Engine::DateTime parsed;
            // Being readable as a time is not enough: the parsed value must also say it is UTC, so
            // that the run does not depend on the machine's time zone. The parsed value serves
            // only this check, and the option keeps the text as typed.
            if (!value(text) || !Engine::DateTime::TryParseRoundTrip(text, parsed) ||
                parsed.Kind() != Engine::DateTimeKind::Utc)
                return fail("--clock needs an ISO-8601 UTC time, e.g. 2024-05-01T10:00:00Z");
            options.clock = text;
        } else if (arg == "--backend") {
            if (!value(text) || text.empty()) return fail("--backend needs an address redis://HOST:PORT");
            std::string why;
            // Parsed here only to refuse a malformed address before anything starts; the result is
            // dropped and the text itself is kept. The reason in why goes into the message.
            if (!Platform::ParseRedisAddress(text, why)) return fail("--backend: " + why);
            options.backend = text;
        } else if (arg == "--time-limit") {
            double s = 0;
            // Zero is refused, since a command given no time could only fail. The value is stored
            // before any command is looked at, and the lap checks of arcade and online further
            // down rely on that.
            if (!value(text) || !ParseNumber(text, s) || !std::isfinite(s) || s <= 0 || s > kMostSeconds)
                return fail("--time-limit needs a number of seconds above 0, at most 86400 (a day of game time)");
            options.timeLimit = s;
        } else if (arg.starts_with("-")) {
            // Stands after all the known options, so only a misspelt or unsupported one gets this
            // far. Anything that begins with a dash is caught, a lone "-" included, which means a
            // command name cannot begin with one.
            return fail("unknown option " + arg);
        } else {
            // An empty argument lands here too and leaves the command empty, so the loop goes on
            // reading global options after it.
            options.command = arg;
        }
    }
    // "--mode M --level N" of a command that plays a race.
    auto raceArguments = [&](RaceRequest& race, bool modeNeeded) -> std::optional<std::string> {
        // Shared by race and tasks, whose messages start with the command's name. It changes only
        // the fields that are named on the command line, so what race held before the call serves
        // as the default. The mode is kept as text and not compared with the list of game modes
        // here.
        const std::string& name = options.command;
        bool haveMode = false;
        for (std::size_t i = 0; i < options.arguments.size(); ++i) {
            const std::string& arg = options.arguments[i];
            // An option that comes last without its value matches neither branch below and is
            // reported as an unexpected argument. The same holds for the other commands' value
            // options.
            const bool hasValue = i + 1 < options.arguments.size();
            if (arg == "--mode" && hasValue) {
                race.mode = options.arguments[++i];
                // Follows the last --mode given, and an empty one does not count.
                haveMode = !race.mode.empty();
            } else if (arg == "--level" && hasValue) {
                if (!ParseNumber(options.arguments[++i], race.level) || race.level < 0)
                    return name + ": --level needs a level id, 0 or more";
            } else {
                return name + ": unexpected argument " + arg;
            }
        }
        // The two tests serve different callers. race must be given a mode, and a missing or empty
        // one stops here. tasks may leave it out, and the next test then only catches an empty
        // mode, such as one typed as --mode "".
        if (modeNeeded && !haveMode) return name + " needs --mode <GameMode>";
        if (race.mode.empty()) return name + ": --mode needs a game mode";
        return std::nullopt;
    };
    if (options.command == "race") {
        // Filled apart and stored only once it has passed, and that stored request is what marks
        // the race command as chosen.
        RaceRequest race;
        if (auto error = raceArguments(race, true)) return fail(*error);
        options.race = race;
    } else if (options.command == "tasks") {
        // Passed in place, so the mode and level already in options.tasksRace stand unless the
        // command line replaces them. A separate flag is set because that request is there whether
        // or not tasks was chosen.
        if (auto error = raceArguments(options.tasksRace, false)) return fail(*error);
        options.tasks = true;
    } else if (options.command == "garage") {
        // The pattern for the commands without arguments: refuse the first extra word by name,
        // then set the command's flag. A global option placed after the command is refused the
        // same way.
        if (!options.arguments.empty()) return fail("garage: unexpected argument " + options.arguments.front());
        options.garage = true;
    } else if (options.command == "character") {
        if (!options.arguments.empty()) return fail("character: unexpected argument " + options.arguments.front());
        options.character = true;
    } else if (options.command == "paint") {
        if (!options.arguments.empty()) return fail("paint: unexpected argument " + options.arguments.front());
        options.paint = true;
    } else if (options.command == "vinyl") {
        if (!options.arguments.empty()) return fail("vinyl: unexpected argument " + options.arguments.front());
        options.vinyl = true;
    } else if (options.command == "tour") {
        if (!options.arguments.empty()) return fail("tour: unexpected argument " + options.arguments.front());
        options.tour = true;
    } else if (options.command == "settings" || options.command == "stats") {
        if (!options.arguments.empty())
            return fail(options.command + ": unexpected argument " + options.arguments.front());
        // One branch serves both commands; comparing the name sets one flag and clears the other.
        options.settings = options.command == "settings";
        options.stats = options.command == "stats";
    } else if (options.command == "test-drive") {
        if (!options.arguments.empty()) return fail("test-drive: unexpected argument " + options.arguments.front());
        options.testDrive = true;
    } else if (options.command == "test-scenes") {
        if (!options.arguments.empty())
            return fail("test-scenes: unexpected argument " + options.arguments.front());
        options.testScenes = true;
    } else if (options.command == "arcade" && !options.arguments.empty() && options.arguments.front() == "results") {
        // results and track are picked out before the general arcade branch, which does not know
        // these words and would refuse them. Each condition tests for an empty list first because
        // front() needs at least one element.
        if (options.arguments.size() > 1) return fail("arcade results: unexpected argument " + options.arguments[1]);
        options.arcadeResults = true;
    } else if (options.command == "arcade" && !options.arguments.empty() && options.arguments.front() == "track") {
        // Starts with the default track, so options.arcadeTrack names one even when --track is
        // left out. The loop begins at 1 to step over the word "track" itself.
        std::string track = "ArcadeCircuit";
        for (std::size_t i = 1; i < options.arguments.size(); ++i) {
            if (options.arguments[i] == "--track" && i + 1 < options.arguments.size()) {
                track = options.arguments[++i];
                if (auto error = CheckContentName("arcade track: --track", track)) return fail(*error);
            } else
                return fail("arcade track: unexpected argument " + options.arguments[i]);
        }
        options.arcadeTrack = track;
    } else if (options.command == "arcade") {
        // Index of the first argument still to be read, and at the same time a mark of the form in
        // use: 1 after drive, select or garage, 0 for plain arcade. The options of the whole
        // arcade road test next == 0, so they are not taken after one of those words.
        std::size_t next = 0;
        if (!options.arguments.empty() && options.arguments.front() == "drive") {
            options.arcadeDrive = true;
            next = 1;
        } else if (!options.arguments.empty() && options.arguments.front() == "select") {
            // No branch in the loop below accepts anything for select, so any further word is
            // refused as unexpected.
            options.arcadeSelect = true;
            next = 1;
        } else if (!options.arguments.empty() && options.arguments.front() == "garage") {
            options.arcadeGarage = true;
            next = 1;
        }
        for (std::size_t i = next; i < options.arguments.size(); ++i) {
            const std::string& arg = options.arguments[i];
            // Kept apart from the --players branch for plain arcade further down, because that one
            // also switches on the arcade road, which must stay off for drive and garage.
            if ((options.arcadeDrive || options.arcadeGarage) && arg == "--players" && i + 1 < options.arguments.size()) {
                const std::string& n = options.arguments[++i];
                if (n != "1" && n != "2") return fail("arcade: --players needs 1 or 2");
                options.arcadePlayers = n == "1" ? 1 : 2;
            } else if (options.arcadeDrive && (arg == "--ai" || arg == "--laps") && i + 1 < options.arguments.size()) {
                const std::string& n = options.arguments[++i];
                // std::stoi throws on text that is not a number or does not fit an int, so the
                // text is checked first for one or two digits. "7" gives 7, while "+7", "007" and
                // "x" give -1, which both range tests below refuse.
                const bool digits = !n.empty() && n.size() <= 2 && n.find_first_not_of("0123456789") == std::string::npos;
                const int v = digits ? std::stoi(n) : -1;
                if (arg == "--ai" && (v < 1 || v > 15)) return fail("arcade drive: --ai needs 1 to 15 computer drivers");
                if (arg == "--laps" && (v < 1 || v > 20)) return fail("arcade drive: --laps needs 1 to 20");
                (arg == "--ai" ? options.arcadeAi : options.arcadeLaps) = v;
            } else if (options.arcadeDrive && arg == "--track" && i + 1 < options.arguments.size()) {
                options.arcadeRaceTrack = options.arguments[++i];
                if (auto error = CheckContentName("arcade drive: --track", options.arcadeRaceTrack)) return fail(*error);
            } else if (next == 0 && arg == "--players" && i + 1 < options.arguments.size()) {
                const std::string& n = options.arguments[++i];
                if (n != "1" && n != "2") return fail("arcade: --players needs 1 or 2");
                options.arcadePlayers = n == "1" ? 1 : 2;
                // Each option of plain arcade sets this flag, and a single one is enough: "arcade
                // --players 1" plays the whole road, whereas "arcade" alone walks the menu pages.
                options.arcadeRoad = true;
            } else if (next == 0 && arg == "--mode" && i + 1 < options.arguments.size()) {
                const std::string& m = options.arguments[++i];
                if (m != "arcade" && m != "time-trial" && m != "championship")
                    return fail("arcade: --mode needs arcade, time-trial or championship");
                // The mode is stored as a number: 0 for arcade, 1 for time-trial, 2 for
                // championship. The test above has already refused other words, so the last case
                // can only be championship.
                options.arcadeMode = m == "arcade" ? 0 : m == "time-trial" ? 1 : 2;
                options.arcadeRoad = true;
            } else if (next == 0 && arg == "--track" && i + 1 < options.arguments.size()) {
                options.arcadeRaceTrack = options.arguments[++i];
                if (auto error = CheckContentName("arcade: --track", options.arcadeRaceTrack)) return fail(*error);
                options.arcadeRoad = true;
            } else if (next == 0 && (arg == "--car" || arg == "--laps") && i + 1 < options.arguments.size()) {
                const std::string& n = options.arguments[++i];
                const bool digits = !n.empty() && n.size() <= 2 && n.find_first_not_of("0123456789") == std::string::npos;
                const int v = digits ? std::stoi(n) : -1;
                if (arg == "--laps" && (v < 1 || v > 20)) return fail("arcade: --laps needs 1 to 20");
                // Only --car can get here with a negative number, since the line above has already
                // refused -1 for --laps. Car numbers from 0 to 99 pass; whether there is such a
                // car is not decided here.
                if (v < 0) return fail("arcade: --car needs a car number");
                (arg == "--car" ? options.arcadeCar : options.arcadeRoadLaps) = v;
                options.arcadeRoad = true;
            } else {
                return fail("arcade: unexpected argument " + arg);
            }
        }
        // drive is not in this list, so "arcade drive" sets both arcade and arcadeDrive. Code that
        // reads the flags cannot take arcade alone to mean the menu walk and has to look at
        // arcadeDrive as well.
        options.arcade = !options.arcadeSelect && !options.arcadeGarage && !options.arcadeRoad;
        // Picks the laps that will really be raced. drive races laps only against computer
        // drivers, so without --ai the count is 0 and the check below passes whatever --laps said.
        const int laps = options.arcadeDrive ? (options.arcadeAi > 0 ? options.arcadeLaps : 0) : options.arcadeRoadLaps;
        // A race that exactly fills the limit is allowed: with 600 s, 8 laps make 600 and pass,
        // while 9 make 675 and fail. The largest count in the message is cut down to a whole
        // number, so 700 s gives 9 and not 9.33.
        if (laps * kArcadeLapSeconds > options.timeLimit)
            return fail("arcade: " + std::to_string(laps) + " laps cannot end within the time limit of " +
                        std::to_string(static_cast<int>(options.timeLimit)) + " s; at most " +
                        std::to_string(static_cast<int>(options.timeLimit / kArcadeLapSeconds)) +
                        " (or a longer --time-limit before the command)");
    } else if (options.command == "social") {
        AccountRequest account;
        // Stands in when --email is left out. Two runs that are to befriend each other on one
        // backend need different addresses, so at least one of them has to pass its own.
        account.email = "social@vantor.local";
        for (std::size_t i = 0; i < options.arguments.size(); ++i) {
            const std::string& arg = options.arguments[i];
            const bool hasValue = i + 1 < options.arguments.size();
            if (arg == "--email" && hasValue) {
                account.email = options.arguments[++i];
                // Tested apart because CheckText lets an empty text pass. The password gets no
                // such test, so an empty one is accepted like one left out.
                if (account.email.empty()) return fail("social: --email needs an address");
                if (auto error = CheckText("social: --email", account.email, kMostEmailBytes)) return fail(*error);
            } else if (arg == "--password" && hasValue) {
                account.password = options.arguments[++i];
                if (auto error = CheckText("social: --password", account.password, kMostPasswordBytes)) return fail(*error);
            } else {
                return fail("social: unexpected argument " + arg);
            }
        }
        options.social = account;
    } else if (options.command == "lobby") {
        if (!options.arguments.empty()) return fail("lobby: unexpected argument " + options.arguments.front());
        options.lobby = true;
    } else if (options.command == "netrace") {
        for (std::size_t i = 0; i < options.arguments.size(); ++i) {
            const std::string& arg = options.arguments[i];
            if (arg == "--clients" && i + 1 < options.arguments.size()) {
                const std::string& n = options.arguments[++i];
                // One digit is compared as a character, so "10" or "03" is refused by its length.
                // 1 is let through at this point, as it is valid with a backend; the check after
                // the loop decides.
                if (n.size() != 1 || n[0] < '1' || n[0] > '4') return fail("netrace: --clients needs 2 to 4 (1 with --backend)");
                options.netraceClients = n[0] - '0';
            } else if (arg == "--players" && i + 1 < options.arguments.size()) {
                const std::string& n = options.arguments[++i];
                if (n.size() != 1 || n[0] < '2' || n[0] > '8') return fail("netrace: --players needs 2 to 8");
                options.netracePlayers = n[0] - '0';
            } else {
                return fail("netrace: unexpected argument " + arg);
            }
        }
        // Placed after the loop so that it also covers a client count that was not typed. Without
        // a backend the room exists only inside this process, and one client would have nobody to
        // race.
        if (options.backend.empty() && options.netraceClients < 2) return fail("netrace: --clients needs 2 to 4 (1 with --backend)");
        // Accepted values start at 2, so a count above 0 means --players was given. Waiting for
        // players of other processes only makes sense when they share a server.
        if (options.backend.empty() && options.netracePlayers > 0) return fail("netrace: --players needs --backend");
        options.netrace = true;
    } else if (options.command == "account" || options.command == "online") {
        // account and online share the e-mail and password options, so one loop reads both
        // commands. Options that belong to one of them are guarded by isOnline, and on the other
        // command they drop through to the unexpected-argument error.
        AccountRequest account;
        OnlineRequest online;
        const bool isOnline = options.command == "online";
        for (std::size_t i = 0; i < options.arguments.size(); ++i) {
            const std::string& arg = options.arguments[i];
            const bool hasValue = i + 1 < options.arguments.size();
            const std::string& name = options.command;
            if (arg == "--email" && hasValue) {
                account.email = options.arguments[++i];
                if (account.email.empty()) return fail(name + ": --email needs an address");
                if (auto error = CheckText(name + ": --email", account.email, kMostEmailBytes)) return fail(*error);
            } else if (arg == "--password" && hasValue) {
                account.password = options.arguments[++i];
                if (auto error = CheckText(name + ": --password", account.password, kMostPasswordBytes)) return fail(*error);
            } else if (!isOnline && arg == "--name" && hasValue) {
                account.name = options.arguments[++i];
                if (account.name.empty()) return fail("account: --name needs a name");
                if (auto error = CheckText("account: --name", account.name, kMostNameBytes)) return fail(*error);
            } else if (!isOnline && arg == "--avatar" && hasValue) {
                account.avatar = options.arguments[++i];
            } else if (isOnline && arg == "--clients" && hasValue) {
                // Nine clients and the player make ten, the number of places
                // OnlineWorld::GridSlots has on the road. Zero is allowed and leaves the player
                // without computer-driven company.
                if (!ParseNumber(options.arguments[++i], online.clients) || online.clients < 0 || online.clients > 9)
                    return fail("online: --clients needs a number from 0 to 9");
            } else if (isOnline && arg == "--room" && hasValue) {
                online.room = options.arguments[++i];
                // Checked as free text and not as a content name, because room names may hold
                // spaces, as "Vantor map 1" does.
                if (auto error = CheckText("online: --room", online.room, kMostNameBytes)) return fail(*error);
            } else if (isOnline && arg == "--laps" && hasValue) {
                if (!ParseNumber(options.arguments[++i], online.laps) || online.laps < 1 || online.laps > 9)
                    return fail("online: --laps needs a number from 1 to 9");
            } else if (isOnline && arg == "--private") {
                online.privateRoom = true;
            } else if (isOnline && arg == "--skins") {
                online.skins = true;
            } else if (isOnline && arg == "--storage" && hasValue) {
                std::string endpoint, bucket, why;
                online.storage = options.arguments[++i];
                // The parse only proves the form of the address. endpoint and bucket are dropped,
                // and the request keeps the address as one text.
                if (!ParseStorageAddress(online.storage, endpoint, bucket, why)) return fail("online: --storage: " + why);
            } else {
                return fail(name + ": unexpected argument " + arg);
            }
        }
        // Has to wait until all arguments are read, since they may come in any order: "--storage
        // URL --skins" is valid, though --skins is not yet known when --storage is met.
        if (isOnline && !online.storage.empty() && !online.skins && !online.privateRoom)
            return fail("online: --storage goes with --skins or --private");
        // Works like the arcade check: with 600 s, 8 laps pass and 9 are refused. It looks at
        // online.laps alone, so the length of a level's own race is not measured.
        if (isOnline && online.laps * kOnlineLapSeconds > options.timeLimit)
            return fail("online: " + std::to_string(online.laps) + " laps cannot end within the time limit of " +
                        std::to_string(static_cast<int>(options.timeLimit)) + " s; at most " +
                        std::to_string(static_cast<int>(options.timeLimit / kOnlineLapSeconds)) +
                        " (or a longer --time-limit before the command)");
        // For online the sign-in data travels inside the online request and options.account is
        // left alone, so that field is filled only for the account command.
        if (isOnline) {
            online.account = account;
            options.online = online;
        } else {
            options.account = account;
        }
    } else if (options.command == "shop") {
        ShopRequest shop;
        for (std::size_t i = 0; i < options.arguments.size(); ++i) {
            const std::string& arg = options.arguments[i];
            if (arg == "--store-answer" && i + 1 < options.arguments.size()) {
                shop.storeAnswer = options.arguments[++i];
                // The answer is kept as the word itself, so a new one has to be added to this
                // list, to the message and to the usage text together. Without the option, the
                // answer already set in ShopRequest stays.
                if (shop.storeAnswer != "success" && shop.storeAnswer != "cancel" && shop.storeAnswer != "decline" &&
                    shop.storeAnswer != "defer")
                    return fail("shop: --store-answer needs success, cancel, decline or defer");
            } else if (arg == "--stop-before-delivery") {
                shop.stopBeforeDelivery = true;
            } else {
                return fail("shop: unexpected argument " + arg);
            }
        }
        options.shop = shop;
    } else if (!options.command.empty()) {
        // The last branch, for a command none of the others knows. An empty command is no error:
        // it means the plain start of the game with its frames, and goes on to the result below.
        return fail("unknown command " + options.command);
    }
    // Success is options present together with an empty message, the reverse of what fail returns.
    return ParseResult{options, {}};
}

} // namespace Vantor
