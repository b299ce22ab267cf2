/*
 * Turns a byte span into a Document in one forward pass, then patches references. Parse checks the
 * header and loops over top-level records; ReadRecordBody handles one record and recurses through
 * ReadClassValues and ReadElements for values nested inside it. Objects get a document index as
 * they are met and byId_ maps their stream ids to it, while references wait in pending_ until the
 * pass ends, so they may point forward. The readers share one cursor, pos_, which makes the order
 * of calls the wire order. A failure throws, and the partly built document is dropped with the
 * parser.
 */
#include "engine/nrbf/Reader.h"

#include "engine/nrbf/NrbfException.h"
#include "engine/nrbf/RecordType.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <optional>
#include <unordered_map>

namespace Engine::Nrbf {
namespace {

// Smallest number of bytes a raw primitive of the type takes on the wire.
std::size_t MinPrimitiveSize(PrimitiveType type) {
    // Used as a divisor when a claimed length is checked, so it must never be 0. With 3999 bytes
    // left, 3999 / 4 = 999 and an Int32 array of 1000 is refused before memory is reserved.
    switch (type) {
    case PrimitiveType::Int16: case PrimitiveType::UInt16: return 2;
    case PrimitiveType::Int32: case PrimitiveType::UInt32: case PrimitiveType::Single: return 4;
    case PrimitiveType::Int64: case PrimitiveType::UInt64: case PrimitiveType::Double:
    case PrimitiveType::TimeSpan: case PrimitiveType::DateTime: return 8;
    default: return 1; // Boolean, Byte, SByte, Char (1 to 4), Decimal (length prefix and text)
    }
}

// Record ids by id. The formatter numbers records from 1 up (value types down from -1), so ids
// within the stream's length sit in two flat tables; any other id, which only a foreign or damaged
// stream has, goes to a map, so a huge id never sizes a table.
template <typename V> class IdTable {
public:
    explicit IdTable(std::size_t streamBytes) : limit_(streamBytes + 1) {}

    // The pointer leads into the table itself, and a later Insert or Set may grow the table and
    // move it. Copy the value out before reading further records.
    const V* Find(std::int32_t id) const {
        if (const auto* slot = Flat(id)) return slot->has_value() ? &**slot : nullptr;
        auto it = others_.find(id);
        return it == others_.end() ? nullptr : &it->second;
    }
    // False when the id already has a value.
    bool Insert(std::int32_t id, V value) {
        if (auto* slot = Flat(id, true)) {
            if (slot->has_value()) return false;
            *slot = value;
            return true;
        }
        return others_.emplace(id, value).second;
    }
    // Overwrites without complaint. Its one use follows a successful Register of the same id,
    // which has already refused duplicates.
    void Set(std::int32_t id, V value) {
        if (auto* slot = Flat(id, true)) *slot = value;
        else others_[id] = value;
    }

private:
    using Slots = std::vector<std::optional<V>>;
    // Lookup without growth: an id within the limit that the table has not reached yet yields the
    // shared empty slot, so asking for an unknown id allocates nothing.
    const std::optional<V>* Flat(std::int32_t id) const {
        const Slots& table = id < 0 ? down_ : up_;
        // Widened before negating, because -INT32_MIN does not fit in 32 bits.
        const std::uint64_t at = id < 0 ? -static_cast<std::int64_t>(id) : static_cast<std::uint64_t>(id);
        return at < table.size() ? &table[at] : (at < limit_ ? &none_ : nullptr);
    }
    // The unnamed bool only selects this overload, which may grow the table to make room for the
    // id.
    std::optional<V>* Flat(std::int32_t id, bool) {
        Slots& table = id < 0 ? down_ : up_;
        const std::uint64_t at = id < 0 ? -static_cast<std::int64_t>(id) : static_cast<std::uint64_t>(id);
        if (at >= limit_) return nullptr;
        // Doubling keeps rising ids from reallocating on each insert: a table of 8 slots asked for
        // id 8 grows to max(9, 16) = 16.
        if (at >= table.size()) table.resize(std::max<std::size_t>(at + 1, table.size() * 2));
        return &table[at];
    }

    std::size_t limit_;
    Slots up_, down_;
    std::unordered_map<std::int32_t, V> others_;
    inline static const std::optional<V> none_{};
};

class StreamParser {
public:
    StreamParser(std::span<const std::uint8_t> bytes, const ReadLimits& limits) : bytes_(bytes), limits_(limits) {}

    // Good for one call per parser, since the cursor is not rewound and the document is moved out
    // at the end.
    Document Parse() {
        // A save record takes about 12 bytes an object; a stream far denser than that still
        // reads, it only grows the table as it goes.
        doc_.ReserveObjects(std::min<std::size_t>(bytes_.size() / 12, limits_.MaxValues) + 16);
        if (ReadRecordType() != RecordType::SerializedStreamHeader) Fail("the stream does not start with a header");
        const std::int32_t rootId = ReadInt32();
        ReadInt32(); // header id: unused by the formatter
        const std::int32_t major = ReadInt32();
        const std::int32_t minor = ReadInt32();
        if (major != 1 || minor != 0)
            Fail("unsupported stream version " + std::to_string(major) + "." + std::to_string(minor));

        for (;;) {
            // Taken before the type byte is read, so an error names the start of the record and
            // not the place where reading stopped.
            const std::size_t at = pos_;
            const RecordType type = ReadRecordType();
            // The only way out of the loop. A stream without this record runs into the length
            // check in ReadByte and fails there.
            if (type == RecordType::MessageEnd) break;
            if (type == RecordType::BinaryLibrary) {
                ReadLibrary();
                continue;
            }
            Slot slot = ReadRecordBody(type, at, 0);
            // Nulls, bare primitives and references have no owner at this level to store them in.
            if (slot.kind != Slot::Kind::Object) Fail("a top-level record must be an object", at);
        }

        // Runs only after all records are in, because a reference may come before its target. If
        // object 1 holds a reference to id 5 and id 5 is read later, the slot is filled here.
        for (const Pending& p : pending_) {
            const ObjectIndex* target = byId_.Find(p.id);
            if (!target) Fail("reference to object id " + std::to_string(p.id) + " that is never defined", p.at);
            doc_.At(p.owner).Values[p.slot] = Value::Ref(*target);
        }
        const ObjectIndex* root = byId_.Find(rootId);
        // Byte 1 is where the root id sits, right after the one-byte record type of the header.
        if (!root) Fail("the root object id " + std::to_string(rootId) + " is never defined", 1);
        doc_.SetRoot(*root);
        return std::move(doc_);
    }

private:
    // What a value record produced.
    struct Slot {
        // The kind tells which of the fields below carry meaning; the others keep their defaults.
        // Nulls is a run that can cover several array elements, whereas Null is a single value.
        enum class Kind { Null, Nulls, Primitive, Object, Reference } kind = Kind::Null;
        std::size_t count = 0;     // Nulls
        Primitive primitive;       // Primitive
        ObjectIndex index = 0;     // Object
        std::int32_t id = 0;       // Reference
        std::size_t at = 0;
    };
    // A reference still to be resolved. It keeps an object index and a slot number instead of a
    // pointer to the value, as the document goes on growing until the pass ends.
    struct Pending {
        ObjectIndex owner;
        std::size_t slot;
        std::int32_t id;
        std::size_t at;
    };

    // The noreturn mark is relied on: callers dereference a looked-up pointer right after a failed
    // test, and functions with a result end in this call without a return.
    [[noreturn]] void Fail(const std::string& what, std::size_t at) const {
        throw NrbfException("NRBF: " + what + " (at byte " + std::to_string(at) + ")");
    }
    [[noreturn]] void Fail(const std::string& what) const { Fail(what, pos_); }

    // Cannot wrap, because pos_ never passes the end: the readers call Need before they move it.
    std::size_t Remaining() const { return bytes_.size() - pos_; }

    // Compares against what is left instead of adding n to pos_, so a huge n cannot overflow the
    // sum.
    void Need(std::size_t n) const {
        if (n > Remaining()) Fail("the stream ends too early (" + std::to_string(n) + " bytes needed, " +
                                  std::to_string(Remaining()) + " left)");
    }

    std::uint8_t ReadByte() {
        Need(1);
        return bytes_[pos_++];
    }

    // Builds the value byte by byte, which gives the same result on any host byte order. The bytes
    // 2C 01 00 00 give 0x2C + (0x01 << 8) = 300, and four FF bytes read as int32_t give -1.
    template <typename T> T ReadLE() {
        Need(sizeof(T));
        std::uint64_t v = 0;
        for (std::size_t i = 0; i < sizeof(T); ++i) v |= std::uint64_t(bytes_[pos_ + i]) << (8 * i);
        pos_ += sizeof(T);
        return static_cast<T>(v);
    }

    std::int32_t ReadInt32() { return ReadLE<std::int32_t>(); }

    RecordType ReadRecordType() {
        const std::size_t at = pos_;
        const std::uint8_t b = ReadByte();
        // One upper bound is enough because the codes run from 0 to 17 without gaps. A new code
        // must keep that true, or gaps would pass as valid records.
        if (b > static_cast<std::uint8_t>(RecordType::ArraySingleString))
            Fail("unknown or unsupported record type " + std::to_string(b), at);
        return static_cast<RecordType>(b);
    }

    // Pass 0 for minBytesEach when the count is not tied to bytes in the stream, as with a run of
    // nulls; the caller must then bound the count itself. Otherwise the limit is found by
    // division, which cannot overflow as a multiplication could.
    std::int32_t ReadCount(const char* what, std::size_t minBytesEach) {
        const std::size_t at = pos_;
        const std::int32_t n = ReadInt32();
        if (n < 0) Fail(std::string("negative ") + what + " " + std::to_string(n), at);
        if (minBytesEach > 0 && static_cast<std::size_t>(n) > Remaining() / minBytesEach)
            Fail(std::string(what) + " " + std::to_string(n) + " exceeds what the stream can hold", at);
        return n;
    }

    // The length comes first, seven bits per byte with the lowest group first and the high bit
    // meaning that more follows. AC 02 gives 0x2C + (2 << 7) = 44 + 256 = 300. The length counts
    // bytes, not characters, and the bytes are copied without a check of their encoding.
    std::string ReadString() {
        const std::size_t at = pos_;
        std::uint32_t length = 0;
        for (int shift = 0;; shift += 7) {
            if (shift > 28) Fail("string length prefix longer than five bytes", at);
            const std::uint8_t b = ReadByte();
            // The fifth byte may fill only bits 28 to 30. The mask also covers its continuation
            // bit, so the prefix ends here at the latest and the length stays within 0x7FFFFFFF.
            if (shift == 28 && (b & 0xF8) != 0) Fail("string length out of range", at);
            length |= std::uint32_t(b & 0x7F) << shift;
            if ((b & 0x80) == 0) break;
        }
        if (length > 0x7FFFFFFFu) Fail("string length out of range", at);
        Need(length);
        std::string s(reinterpret_cast<const char*>(bytes_.data() + pos_), length);
        pos_ += length;
        return s;
    }

    // The lead byte tells how many continuation bytes follow, each adding six bits. C3 A9 gives
    // (0x03 << 6) | 0x29 = 0xE9. A lead byte from 80 to BF or from F8 up matches no branch and
    // fails.
    char32_t ReadUtf8Char() {
        const std::size_t at = pos_;
        const std::uint8_t b0 = ReadByte();
        int extra = 0;
        char32_t cp = 0;
        if (b0 < 0x80) return b0;
        if ((b0 & 0xE0) == 0xC0) { extra = 1; cp = b0 & 0x1F; }
        else if ((b0 & 0xF0) == 0xE0) { extra = 2; cp = b0 & 0x0F; }
        else if ((b0 & 0xF8) == 0xF0) { extra = 3; cp = b0 & 0x07; }
        else Fail("invalid UTF-8 in a Char value", at);
        for (int i = 0; i < extra; ++i) {
            const std::uint8_t b = ReadByte();
            if ((b & 0xC0) != 0x80) Fail("invalid UTF-8 in a Char value", at);
            cp = (cp << 6) | (b & 0x3F);
        }
        return cp;
    }

    PrimitiveType ReadPrimitiveType(bool allowString) {
        const std::size_t at = pos_;
        // The enum has a fixed underlying type, so casting an arbitrary byte is well defined and
        // the test can come afterwards.
        const auto t = static_cast<PrimitiveType>(ReadByte());
        if (!IsValuePrimitive(t) && !(allowString && t == PrimitiveType::String))
            Fail("invalid primitive type " + std::to_string(static_cast<int>(t)), at);
        return t;
    }

    // Signed kinds are read as unsigned, so the upper part of Bits stays zero just as in the
    // Primitive factories; AsInt64 restores the sign later. The type must have passed
    // ReadPrimitiveType, since the default branch takes eight bytes for whatever is not listed.
    Primitive ReadPrimitive(PrimitiveType type) {
        Primitive p;
        p.Type = type;
        switch (type) {
        // Any nonzero byte becomes 1, so that true values compare equal whatever byte the stream
        // used.
        case PrimitiveType::Boolean: p.Bits = ReadByte() != 0 ? 1 : 0; break;
        case PrimitiveType::Byte: case PrimitiveType::SByte: p.Bits = ReadByte(); break;
        case PrimitiveType::Char: p.Bits = ReadUtf8Char(); break;
        case PrimitiveType::Decimal: p.Text = ReadString(); break;
        case PrimitiveType::Int16: case PrimitiveType::UInt16: p.Bits = ReadLE<std::uint16_t>(); break;
        case PrimitiveType::Int32: case PrimitiveType::UInt32: case PrimitiveType::Single:
            p.Bits = ReadLE<std::uint32_t>();
            break;
        default: p.Bits = ReadLE<std::uint64_t>(); break;
        }
        return p;
    }

    // Charges members and elements to one budget for the whole graph, and is called before the
    // memory for them is taken. valuesUsed_ never exceeds the limit, so the subtraction cannot
    // wrap: with a limit of 100 and 90 used, 10 more pass and 11 fail.
    void Spend(std::size_t values) {
        if (values > limits_.MaxValues - valuesUsed_)
            Fail("the graph holds more than " + std::to_string(limits_.MaxValues) + " values");
        valuesUsed_ += values;
    }

    void ReadLibrary() {
        const std::size_t at = pos_;
        const std::int32_t id = ReadInt32();
        std::string name = ReadString();
        if (!libraries_.emplace(id, std::move(name)).second) Fail("library id " + std::to_string(id) + " defined twice", at);
    }

    // The reference survives later library records, because an unordered_map does not move its
    // elements when it grows.
    const std::string& Library(std::int32_t id, std::size_t at) {
        auto it = libraries_.find(id);
        if (it == libraries_.end()) Fail("reference to undefined library id " + std::to_string(id), at);
        return it->second;
    }

    // Ties a stream id to a document index. Negative ids are accepted; zero and repeated ids are
    // not. The object is already in the document when this runs, which does no harm as a failure
    // ends the whole parse.
    ObjectIndex Register(std::int32_t id, std::size_t at, ObjectIndex index) {
        if (id == 0) Fail("object id 0 is not allowed", at);
        if (!byId_.Insert(id, index)) Fail("object id " + std::to_string(id) + " defined twice", at);
        return index;
    }

    // Reads the details that follow a type byte. String, Object and the two array kinds without a
    // primitive code have none, so the cursor does not move for them.
    MemberType ReadAdditionalInfo(BinaryType type) {
        const std::size_t at = pos_;
        switch (type) {
        case BinaryType::Primitive: return MemberType::Of(ReadPrimitiveType(false));
        case BinaryType::PrimitiveArray: return MemberType::PrimitiveArray(ReadPrimitiveType(false));
        case BinaryType::SystemClass: return MemberType::SystemClass(ReadString());
        case BinaryType::Class: {
            std::string name = ReadString();
            const std::int32_t lib = ReadInt32();
            return MemberType::Class(std::move(name), Library(lib, at));
        }
        case BinaryType::String: return MemberType::String();
        case BinaryType::Object: return MemberType::Object();
        case BinaryType::ObjectArray: return MemberType::ObjectArray();
        case BinaryType::StringArray: return MemberType::StringArray();
        }
        Fail("invalid member type", at);
    }

    BinaryType ReadBinaryType() {
        const std::size_t at = pos_;
        const std::uint8_t b = ReadByte();
        if (b > static_cast<std::uint8_t>(BinaryType::PrimitiveArray)) Fail("invalid binary type " + std::to_string(b), at);
        return static_cast<BinaryType>(b);
    }

    // ClassInfo (and MemberTypeInfo when `withTypes`) of a class record.
    std::int32_t ReadClassInfo(ClassInfo& info, bool withTypes) {
        const std::int32_t id = ReadInt32();
        info.Name = ReadString();
        // A name takes at least the one byte of its length prefix, hence 1 as the smallest size.
        const std::int32_t count = ReadCount("member count", 1);
        info.MemberNames.reserve(static_cast<std::size_t>(count));
        for (std::int32_t i = 0; i < count; ++i) info.MemberNames.push_back(ReadString());
        if (withTypes) {
            Need(static_cast<std::size_t>(count));
            std::vector<BinaryType> kinds;
            kinds.reserve(static_cast<std::size_t>(count));
            // The type bytes of all members come first and their details follow as a second block,
            // so the two loops cannot be merged.
            for (std::int32_t i = 0; i < count; ++i) kinds.push_back(ReadBinaryType());
            info.MemberTypes.reserve(kinds.size());
            for (BinaryType k : kinds) info.MemberTypes.push_back(ReadAdditionalInfo(k));
        } else {
            // Without types every member arrives as a record of its own.
            info.MemberTypes.assign(static_cast<std::size_t>(count), MemberType::Object());
        }
        return id;
    }

    // `types` stays put while nested records add classes: the document keeps its entries in place.
    void ReadClassValues(ObjectIndex index, const std::vector<MemberType>& types, int depth) {
        // Charged before the resize. Nested records then charge their own members in turn.
        Spend(types.size());
        doc_.At(index).Values.resize(types.size());
        for (std::size_t i = 0; i < types.size(); ++i) {
            const MemberType& t = types[i];
            // Primitive members are bare bytes without a record type in front; the class layout
            // alone says how to read them. Other members arrive as full records.
            if (t.Type == BinaryType::Primitive) {
                // The owner is looked up anew for each member, since reading a nested record may
                // have added objects to the document.
                doc_.At(index).Values[i] = Value::Of(ReadPrimitive(t.Primitive));
                continue;
            }
            Slot s = ReadValueRecord(depth + 1);
            if (s.kind == Slot::Kind::Nulls) Fail("a run of nulls is only allowed inside an array", s.at);
            Store(index, i, std::move(s));
        }
    }

    void Store(ObjectIndex owner, std::size_t slot, Slot&& s) {
        Value& v = doc_.At(owner).Values[slot];
        switch (s.kind) {
        case Slot::Kind::Null: case Slot::Kind::Nulls: v = Value::Null(); break;
        case Slot::Kind::Primitive: v = Value::Of(std::move(s.primitive)); break;
        case Slot::Kind::Object: v = Value::Ref(s.index); break;
        // The slot keeps its initial value until Parse resolves the id, even when the target has
        // already been read.
        case Slot::Kind::Reference: pending_.push_back({owner, slot, s.id, s.at}); break;
        }
    }

    // One record standing for a member or an element value; libraries before it are taken in.
    Slot ReadValueRecord(int depth) {
        // Library records produce no value, so they are consumed in a loop and do not count
        // towards the depth.
        for (;;) {
            const std::size_t at = pos_;
            const RecordType type = ReadRecordType();
            if (type == RecordType::BinaryLibrary) {
                ReadLibrary();
                continue;
            }
            return ReadRecordBody(type, at, depth);
        }
    }

    Slot ReadRecordBody(RecordType type, std::size_t at, int depth) {
        // Nested values come back through here with depth + 1, so this one test bounds the native
        // stack. With MaxDepth 64, depth 64 is still read and 65 fails.
        if (depth > limits_.MaxDepth) Fail("records nested deeper than " + std::to_string(limits_.MaxDepth), at);
        Slot s;
        s.at = at;
        switch (type) {
        case RecordType::ObjectNull: s.kind = Slot::Kind::Null; return s;
        case RecordType::ObjectNullMultiple256:
            s.kind = Slot::Kind::Nulls;
            s.count = ReadByte();
            return s;
        case RecordType::ObjectNullMultiple: {
            s.kind = Slot::Kind::Nulls;
            // No size check is possible, as a run takes the same few bytes however long it is.
            // ReadElements compares it with the space left in the array.
            const std::int32_t n = ReadCount("null run", 0);
            s.count = static_cast<std::size_t>(n);
            return s;
        }
        case RecordType::MemberReference:
            s.kind = Slot::Kind::Reference;
            s.id = ReadInt32();
            return s;
        case RecordType::MemberPrimitiveTyped:
            s.kind = Slot::Kind::Primitive;
            s.primitive = ReadPrimitive(ReadPrimitiveType(false));
            return s;
        case RecordType::BinaryObjectString: {
            const std::int32_t id = ReadInt32();
            s.kind = Slot::Kind::Object;
            s.index = Register(id, at, doc_.AddString(ReadString()));
            return s;
        }
        case RecordType::ClassWithMembersAndTypes:
        case RecordType::SystemClassWithMembersAndTypes:
        case RecordType::ClassWithMembers:
        case RecordType::SystemClassWithMembers: {
            ClassInfo info;
            const bool withTypes = type == RecordType::ClassWithMembersAndTypes ||
                                   type == RecordType::SystemClassWithMembersAndTypes;
            const std::int32_t id = ReadClassInfo(info, withTypes);
            // Only these two records carry a library id, and it comes after the names and any
            // types, so it must be read at this point.
            if (type == RecordType::ClassWithMembersAndTypes || type == RecordType::ClassWithMembers) {
                const std::size_t libAt = pos_;
                info.Library = Library(ReadInt32(), libAt);
            }
            // Judged by position: a class first defined in place of a member or element counts as
            // a value type, one defined at top level does not. Later ClassWithId records share
            // this entry and its flag.
            info.IsValueType = depth > 0;
            const std::uint32_t cls = doc_.AddClassInfo(std::move(info));
            const ObjectIndex index = Register(id, at, doc_.AddInstance(cls, std::vector<Value>(doc_.Class(cls).MemberNames.size())));
            // Must happen before the members are read, because a nested ClassWithId may already
            // name this record as its layout.
            metadata_.Set(id, cls);
            ReadClassValues(index, doc_.Class(cls).MemberTypes, depth);
            s.kind = Slot::Kind::Object;
            s.index = index;
            return s;
        }
        case RecordType::ClassWithId: {
            const std::int32_t id = ReadInt32();
            const std::size_t metaAt = pos_;
            const std::int32_t metaId = ReadInt32();
            const std::uint32_t* known = metadata_.Find(metaId);
            if (!known) Fail("class metadata id " + std::to_string(metaId) + " is not defined", metaAt);
            // Copied out, since reading the members can add metadata and move the table that known
            // points into. Only records that define a class are found here; the id of another
            // ClassWithId object is not accepted as metadata.
            const std::uint32_t cls = *known;
            const ObjectIndex index = Register(id, at, doc_.AddInstance(cls, std::vector<Value>(doc_.Class(cls).MemberNames.size())));
            ReadClassValues(index, doc_.Class(cls).MemberTypes, depth);
            s.kind = Slot::Kind::Object;
            s.index = index;
            return s;
        }
        case RecordType::ArraySinglePrimitive: {
            const std::int32_t id = ReadInt32();
            // The element type comes after the length, so the size check has to wait until both
            // are known.
            const std::int32_t length = ReadCount("array length", 0);
            const PrimitiveType pt = ReadPrimitiveType(false);
            if (static_cast<std::size_t>(length) > Remaining() / MinPrimitiveSize(pt))
                Fail("array length " + std::to_string(length) + " exceeds what the stream can hold", at);
            Spend(static_cast<std::size_t>(length));
            std::vector<Value> elements;
            elements.reserve(static_cast<std::size_t>(length));
            for (std::int32_t i = 0; i < length; ++i) elements.push_back(Value::Of(ReadPrimitive(pt)));
            s.kind = Slot::Kind::Object;
            s.index = Register(id, at, doc_.AddArray(ArrayKind::Primitive, MemberType::PrimitiveArray(pt), std::move(elements)));
            return s;
        }
        case RecordType::ArraySingleObject:
        case RecordType::ArraySingleString: {
            const std::int32_t id = ReadInt32();
            const std::int32_t length = ReadCount("array length", 0);
            const bool strings = type == RecordType::ArraySingleString;
            // The array enters the document empty because its elements may be records that add
            // objects of their own; ReadElements needs the index to fill it.
            const ObjectIndex index = Register(
                id, at,
                doc_.AddArray(strings ? ArrayKind::String : ArrayKind::Object,
                              strings ? MemberType::String() : MemberType::Object(), {}));
            // String arrays pass Object as well: the argument only decides between bare primitives
            // and records, and strings arrive as records.
            ReadElements(index, static_cast<std::size_t>(length), MemberType::Object(), depth);
            s.kind = Slot::Kind::Object;
            s.index = index;
            return s;
        }
        case RecordType::BinaryArray: return ReadBinaryArray(at, depth);
        case RecordType::SerializedStreamHeader: Fail("a second stream header", at);
        case RecordType::MessageEnd: Fail("MessageEnd in place of a value", at);
        case RecordType::BinaryLibrary: break; // taken by the callers
        }
        Fail("unexpected record", at);
    }

    Slot ReadBinaryArray(std::size_t at, int depth) {
        const std::int32_t id = ReadInt32();
        const std::size_t shapeAt = pos_;
        const std::uint8_t shape = ReadByte();
        const std::int32_t rank = ReadInt32();
        // Only single-dimension arrays (plain or jagged, without lower bounds) occur in the
        // game's files; the others are refused clearly rather than half-read.
        if ((shape != 0 && shape != 1) || rank != 1)
            Fail("unsupported array shape " + std::to_string(shape) + " of rank " + std::to_string(rank), shapeAt);
        const std::int32_t length = ReadCount("array length", 0);
        // The type byte is read by the inner call and its details by the outer one, which is the
        // order on the wire.
        const MemberType element = ReadAdditionalInfo(ReadBinaryType());
        const ObjectIndex index = Register(id, at, doc_.AddArray(ArrayKind::Binary, element, {}));
        ReadElements(index, static_cast<std::size_t>(length), element, depth);
        Slot s;
        s.kind = Slot::Kind::Object;
        s.index = index;
        s.at = at;
        return s;
    }

    void ReadElements(ObjectIndex index, std::size_t length, const MemberType& element, int depth) {
        Spend(length);
        if (element.Type == BinaryType::Primitive) {
            if (length > Remaining() / MinPrimitiveSize(element.Primitive))
                Fail("array length " + std::to_string(length) + " exceeds what the stream can hold");
            // Primitive elements cannot nest, so they are gathered locally and moved in once,
            // without a document lookup per element.
            std::vector<Value> values;
            values.reserve(length);
            for (std::size_t i = 0; i < length; ++i) values.push_back(Value::Of(ReadPrimitive(element.Primitive)));
            doc_.At(index).Values = std::move(values);
            return;
        }
        // Runs of nulls make the element count independent of the byte count; the value budget
        // above bounds the allocation.
        doc_.At(index).Values.resize(length);
        // There is no step in the loop header, because a run of nulls advances by its count and
        // any other record by one.
        for (std::size_t i = 0; i < length;) {
            Slot s = ReadValueRecord(depth + 1);
            if (s.kind == Slot::Kind::Nulls) {
                // An empty run would make no progress through the array. With length 10 and i at
                // 7, a run of 3 fits and a run of 4 fails; i is below length here, so the
                // subtraction cannot wrap.
                if (s.count == 0 || s.count > length - i) Fail("a run of nulls overruns its array", s.at);
                i += s.count;
                continue;
            }
            Store(index, i, std::move(s));
            ++i;
        }
    }

    // A view, not a copy: the caller's bytes must stay alive until Parse returns. It must also
    // stay declared above the two id tables, whose initialisers read its size.
    std::span<const std::uint8_t> bytes_;
    ReadLimits limits_;
    std::size_t pos_ = 0;
    std::size_t valuesUsed_ = 0;
    Document doc_;
    IdTable<ObjectIndex> byId_{bytes_.size()};
    std::unordered_map<std::int32_t, std::string> libraries_;
    IdTable<std::uint32_t> metadata_{bytes_.size()};
    std::vector<Pending> pending_;
};

} // namespace

// Builds a new parser for each call, so ids, budget and cursor are never carried from one stream
// to the next.
Document Reader::Read(std::span<const std::uint8_t> bytes, const ReadLimits& limits) {
    return StreamParser(bytes, limits).Parse();
}

} // namespace Engine::Nrbf
