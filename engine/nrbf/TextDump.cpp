/*
 * Turns a document into indented text by walking depth first from its root. Object and Value call
 * each other, so the nesting of the output follows the nesting of the graph, while Primitive
 * formats the leaves. All of them append to one string and share the table of objects already met,
 * which is what stops the walk on shared or cyclic objects.
 */
#include "engine/nrbf/TextDump.h"

#include "engine/nrbf/Document.h"

#include <cstdio>
#include <unordered_map>

namespace Engine::Nrbf {
namespace {

class Dumper {
public:
    explicit Dumper(const Document& doc) : doc_(doc) {}

    std::string Run() {
        // A document without a root gives a fixed text here instead of an exception, and Root() is
        // not called.
        if (!doc_.HasRoot()) return "<no root>\n";
        Object(doc_.Root(), 0);
        out_ += '\n';
        return std::move(out_);
    }

private:
    void Indent(int depth) { out_.append(static_cast<std::size_t>(depth) * 2, ' '); }

    void Primitive(const Nrbf::Primitive& p) {
        char buf[64];
        switch (p.Type) {
        case PrimitiveType::Boolean: out_ += p.AsBoolean() ? "true" : "false"; return;
        case PrimitiveType::Decimal: out_ += "decimal " + p.Text.Str(); return;
        // Nine significant digits for a float and seventeen for a double are enough to read back
        // exactly the same value, so different numbers never print alike.
        case PrimitiveType::Single: std::snprintf(buf, sizeof buf, "%.9g f", static_cast<double>(p.Shared())); break;
        case PrimitiveType::Double: std::snprintf(buf, sizeof buf, "%.17g d", p.AsDouble()); break;
        case PrimitiveType::Char: std::snprintf(buf, sizeof buf, "char U+%04X", static_cast<unsigned>(p.AsChar())); break;
        // Printed from the raw bits as unsigned, because values from 2^63 up would come out
        // negative through the signed default case.
        case PrimitiveType::UInt64: std::snprintf(buf, sizeof buf, "%llu", static_cast<unsigned long long>(p.Bits)); break;
        default: std::snprintf(buf, sizeof buf, "%lld", static_cast<long long>(p.AsInt64())); break;
        }
        out_ += buf;
        if (p.Type != PrimitiveType::Int32 && p.Type != PrimitiveType::Single && p.Type != PrimitiveType::Double &&
            p.Type != PrimitiveType::Char && p.Type != PrimitiveType::UInt64)
            out_ += " (" + std::string(PrimitiveTypeName(p.Type)) + ")";
    }

    void Value(const Nrbf::Value& v, int depth) {
        if (v.IsNull()) out_ += "null";
        else if (v.IsPrimitive()) Primitive(v.AsPrimitive());
        else Object(v.AsObject(), depth);
    }

    void Object(ObjectIndex index, int depth) {
        // The number is taken before the insertion, so the root gets 1. Strings use up a number
        // too, though none is printed beside them: a root whose first member is a string and
        // second an array shows that array as #3.
        auto [it, fresh] = seen_.emplace(index, seen_.size() + 1);
        if (!fresh) {
            out_ += "@" + std::to_string(it->second);
            return;
        }
        const Nrbf::Object& o = doc_.At(index);
        if (o.Kind == ObjectKind::String) {
            out_ += "\"" + o.Text + "\"";
            return;
        }
        if (o.Kind == ObjectKind::Array) {
            // The number is read from the iterator before the elements are visited, since their
            // insertions can rehash the table and invalidate it.
            out_ += "array[" + std::to_string(o.Values.size()) + "] #" + std::to_string(it->second) + " {\n";
            for (const Nrbf::Value& e : o.Values) {
                Indent(depth + 1);
                Value(e, depth + 1);
                out_ += '\n';
            }
            Indent(depth);
            out_ += '}';
            return;
        }
        const ClassInfo& info = doc_.Class(o.ClassIndex);
        out_ += info.Name + " #" + std::to_string(it->second) + " {\n";
        for (std::size_t i = 0; i < o.Values.size(); ++i) {
            Indent(depth + 1);
            out_ += info.MemberNames[i] + " = ";
            Value(o.Values[i], depth + 1);
            out_ += '\n';
        }
        Indent(depth);
        out_ += '}';
    }

    const Document& doc_;
    std::string out_;
    std::unordered_map<ObjectIndex, std::size_t> seen_;
};

} // namespace

std::string TextDump::Write(const Document& document) { return Dumper(document).Run(); }

} // namespace Engine::Nrbf
