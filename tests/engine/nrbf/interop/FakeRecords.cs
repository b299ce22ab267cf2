// Test records of the binary-format tests: every shape the game's save records use.
using System;
using System.Collections.Generic;

namespace Client
{
    public enum FakeKind { None = 0, Red = 1, Blue = 2, Far = 40 }

    [Serializable]
    public class FakeInner
    {
        public int A;
        public string B;
    }

    [Serializable]
    public class FakeRecord
    {
        public int Count;
        public long Big;
        public bool Flag;
        public string Name;
        public string Missing;
        public FakeInner Inner = new FakeInner();
        public List<int> Numbers = new List<int>();
        public List<FakeInner> Items = new List<FakeInner>();
        public Dictionary<int, string> Labels = new Dictionary<int, string>();
        public Dictionary<int, Dictionary<FakeKind, string>> Nested = new Dictionary<int, Dictionary<FakeKind, string>>();
        public HashSet<int> Ids = new HashSet<int>();
        public FakeKind Kind;
        public float Score;
        public int Level { get; set; }
    }

    [Serializable]
    public class FakePrimitives
    {
        public byte U8;
        public sbyte I8;
        public char Letter;
        public short I16;
        public ushort U16;
        public uint U32;
        public ulong U64;
        public float F32;
        public double F64;
        public decimal Money;
        public TimeSpan Span;
        public DateTime When;
        public string[] Words;
        public int[] Raw;
    }

    public static class FakeCases
    {
        [NrbfCase("fake-empty")]
        public static object Empty() { return new FakeRecord(); }

        [NrbfCase("fake")]
        public static object Full()
        {
            var r = new FakeRecord();
            r.Count = -7;
            r.Big = 1L << 40;
            r.Flag = true;
            r.Name = "Вантор ✅";
            r.Inner.A = 3;
            r.Inner.B = "inner";
            r.Numbers.Add(1); r.Numbers.Add(2); r.Numbers.Add(3); r.Numbers.Add(4); r.Numbers.Add(5);
            r.Items.Add(new FakeInner { A = 10, B = "ten" });
            r.Items.Add(new FakeInner { A = 11, B = null });
            r.Labels[2] = "two";
            r.Labels[5] = "five";
            var paint = new Dictionary<FakeKind, string>();
            paint[FakeKind.Blue] = "0,0,1";
            paint[FakeKind.Far] = "Gloss";
            r.Nested[7] = paint;
            r.Nested[8] = new Dictionary<FakeKind, string>();
            r.Ids.Add(10); r.Ids.Add(20); r.Ids.Add(30);
            r.Kind = FakeKind.Blue;
            r.Score = 2.5f;
            r.Level = 12;
            return r;
        }

        [NrbfCase("primitives")]
        public static object Primitives()
        {
            return new FakePrimitives {
                U8 = 200, I8 = -5, Letter = 'Ж', I16 = -300, U16 = 60000, U32 = 4000000000u,
                U64 = 18000000000000000000ul, F32 = 0.1f, F64 = -1.0 / 3.0, Money = 12.345m,
                Span = TimeSpan.FromSeconds(90), When = new DateTime(2024, 5, 6, 7, 8, 9, DateTimeKind.Utc),
                Words = new string[] { "a", null, null, "b" }, Raw = new int[] { 1, -1 },
            };
        }
    }
}
