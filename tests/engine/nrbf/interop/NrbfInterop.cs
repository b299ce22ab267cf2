// The .NET side of the binary-format interop tests (run on Mono):
//   NrbfInterop.exe write <case> <file>   builds the named case (a method marked [NrbfCase]) and
//                                         writes it with BinaryFormatter
//   NrbfInterop.exe dump <file>           reads a file with BinaryFormatter and prints the graph
// The dump lists fields in declaration order and collection elements in their order, so both
// sides can compare it as text.
using System;
using System.Collections;
using System.Globalization;
using System.IO;
using System.Reflection;
using System.Runtime.Serialization.Formatters.Binary;
using System.Text;

public static class NrbfInterop
{
    public static int Main(string[] args)
    {
        try
        {
            if (args.Length == 3 && args[0] == "write") return Write(args[1], args[2]);
            if (args.Length == 2 && args[0] == "dump") return Dump(args[1]);
            Console.Error.WriteLine("usage: NrbfInterop.exe write <case> <file> | dump <file>");
            return 2;
        }
        catch (Exception e)
        {
            Console.Error.WriteLine(e.ToString());
            return 1;
        }
    }

    static int Write(string name, string file)
    {
        foreach (Type t in typeof(NrbfCaseAttribute).Assembly.GetTypes())
            foreach (MethodInfo m in t.GetMethods(BindingFlags.Public | BindingFlags.NonPublic | BindingFlags.Static))
                foreach (NrbfCaseAttribute a in m.GetCustomAttributes(typeof(NrbfCaseAttribute), false))
                    if (a.Name == name)
                    {
                        object graph = m.Invoke(null, null);
                        using (var s = File.Create(file)) new BinaryFormatter().Serialize(s, graph);
                        return 0;
                    }
        Console.Error.WriteLine("unknown case " + name);
        return 3;
    }

    static int Dump(string file)
    {
        object graph;
        using (var s = File.OpenRead(file)) graph = new BinaryFormatter().Deserialize(s);
        var sb = new StringBuilder();
        Value(sb, graph, 0);
        sb.Append('\n');
        var stdout = new StreamWriter(Console.OpenStandardOutput(), new UTF8Encoding(false));
        stdout.Write(sb.ToString());
        stdout.Flush();
        return 0;
    }

    static void Indent(StringBuilder sb, int depth) { sb.Append(' ', depth * 2); }

    static void Value(StringBuilder sb, object v, int depth)
    {
        var inv = CultureInfo.InvariantCulture;
        if (v == null) { sb.Append("null"); return; }
        Type t = v.GetType();
        if (v is string)
        {
            sb.Append('"').Append(((string)v).Replace("\\", "\\\\").Replace("\"", "\\\"")).Append('"');
            return;
        }
        if (v is bool) { sb.Append((bool)v ? "true" : "false"); return; }
        if (t.IsEnum) { sb.Append(v.ToString()).Append(" (").Append(Convert.ToInt64(v, inv)).Append(')'); return; }
        if (v is float) { sb.Append(((float)v).ToString("R", inv)); return; }
        if (v is double) { sb.Append(((double)v).ToString("R", inv)); return; }
        if (v is char) { sb.Append("U+").Append(((int)(char)v).ToString("X4", inv)); return; }
        if (v is TimeSpan) { sb.Append("TimeSpan ").Append(((TimeSpan)v).Ticks); return; }
        if (v is DateTime) { var d = (DateTime)v; sb.Append("DateTime ").Append(d.Ticks).Append(' ').Append(d.Kind); return; }
        if (t.IsPrimitive || v is decimal) { sb.Append(Convert.ToString(v, inv)); return; }
        if (v is IDictionary)
        {
            sb.Append("Dictionary [\n");
            foreach (DictionaryEntry e in (IDictionary)v)
            {
                Indent(sb, depth + 1);
                Value(sb, e.Key, depth + 1);
                sb.Append(" => ");
                Value(sb, e.Value, depth + 1);
                sb.Append('\n');
            }
            Indent(sb, depth); sb.Append(']');
            return;
        }
        if (v is IEnumerable)
        {
            string kind = t.IsArray ? "Array" : t.IsGenericType ? t.Name.Substring(0, t.Name.IndexOf('`')) : t.Name;
            sb.Append(kind).Append(" [\n");
            foreach (object e in (IEnumerable)v)
            {
                Indent(sb, depth + 1);
                Value(sb, e, depth + 1);
                sb.Append('\n');
            }
            Indent(sb, depth); sb.Append(']');
            return;
        }
        sb.Append(t.FullName).Append(" {\n");
        for (Type c = t; c != null && c != typeof(object); c = c.BaseType)
            foreach (FieldInfo f in c.GetFields(BindingFlags.Instance | BindingFlags.Public | BindingFlags.NonPublic | BindingFlags.DeclaredOnly))
            {
                if (f.IsNotSerialized) continue;
                Indent(sb, depth + 1);
                sb.Append(f.Name).Append(" = ");
                Value(sb, f.GetValue(v), depth + 1);
                sb.Append('\n');
            }
        Indent(sb, depth); sb.Append('}');
    }
}
