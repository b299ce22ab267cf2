// Collections whose serialised members depend on their contents (an empty Dictionary or HashSet
// leaves out its entries), mixed in one graph, to pin down when the formatter reuses metadata.
using System.Collections.Generic;

public static class MetadataLayoutCases
{
    static Dictionary<int, string> Labels(int count)
    {
        var d = new Dictionary<int, string>();
        for (int i = 0; i < count; ++i) d[i] = i.ToString();
        return d;
    }

    static HashSet<int> Ids(int count)
    {
        var s = new HashSet<int>();
        for (int i = 0; i < count; ++i) s.Add(i);
        return s;
    }

    [NrbfCase("metadata-layouts")]
    public static object Layouts()
    {
        return new object[] { Labels(0), Labels(1), Labels(2), Labels(0), Labels(3), Labels(1),
                              Ids(1), Ids(0), Ids(1), Ids(0) };
    }
}
