// The .NET anchor of the save benchmarks: BinaryFormatter writing and reading the same 20-car garage
// as BM_Encode20Cars / BM_Decode20Cars, in memory, with the game's record classes
// (tests/engine/nrbf/interop/SaveRecords.cs). Prints the median microseconds of a write and of a read.
//   mono SaveRoundTrip.exe <rounds>
using System;
using System.Collections.Generic;
using System.Diagnostics;
using System.IO;
using System.Runtime.Serialization.Formatters.Binary;

public static class SaveRoundTrip
{
    static Server.SaveUserData Garage(int cars)
    {
        var data = new Server.SaveUserData();
        for (int i = 0; i < cars; ++i)
        {
            var car = new Client.CarSaveModel();
            car.CarIndex = i;
            car.RimIndexes.AddRange(new[] { 0, 1, 2 });
            car.VinylIndexes.Add(i);
            car.BodyParts.SpoilerIndex.AddRange(new[] { 0, 1, 2, 3 });
            car.BodyParts.HoodIndex.AddRange(new[] { 0, 1 });
            car.BodyParts.FrontBumperIndex.AddRange(new[] { 0, 2 });
            car.Tuning.Engine = 3;
            data.Garage.Cars.Add(car);
            data.Garage.OptimizedPaint.CarColors[i] = new string("0.5,0.25,1".ToCharArray());
            var colors = new Dictionary<Client.BodyPartsType, string>();
            colors[Client.BodyPartsType.Hood] = new string("1,0,0".ToCharArray());
            data.Garage.OptimizedPaint.CarPartColors[i] = colors;
            var materials = new Dictionary<Client.BodyPartsType, string>();
            materials[Client.BodyPartsType.Roof] = new string("Matte".ToCharArray());
            data.Garage.OptimizedPaint.CarPartMaterials[i] = materials;
        }
        for (int id = 0; id < 30; ++id) data.ReputationAward.ClaimedReputationRewardIds.Add(id);
        return data;
    }

    static double Median(List<double> v)
    {
        v.Sort();
        return v[v.Count / 2];
    }

    public static int Main(string[] args)
    {
        int rounds = args.Length > 0 ? int.Parse(args[0]) : 200;
        var data = Garage(20);
        var formatter = new BinaryFormatter();
        var writes = new List<double>();
        var reads = new List<double>();
        long bytes = 0;
        for (int r = 0; r < rounds + 20; ++r)
        {
            var clock = Stopwatch.StartNew();
            var stream = new MemoryStream();
            formatter.Serialize(stream, data);
            byte[] stored = stream.ToArray();
            double written = clock.Elapsed.TotalMilliseconds * 1000.0;
            clock.Restart();
            object back = formatter.Deserialize(new MemoryStream(stored));
            double read = clock.Elapsed.TotalMilliseconds * 1000.0;
            if (back == null) return 1;
            bytes = stored.Length;
            if (r < 20) continue; // warming up the JIT
            writes.Add(written);
            reads.Add(read);
        }
        Console.WriteLine("write_us " + Median(writes).ToString(System.Globalization.CultureInfo.InvariantCulture));
        Console.WriteLine("read_us " + Median(reads).ToString(System.Globalization.CultureInfo.InvariantCulture));
        Console.WriteLine("bytes " + bytes);
        return 0;
    }
}
