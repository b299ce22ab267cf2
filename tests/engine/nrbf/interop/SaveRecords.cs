// The game's save and level records as the .NET runtime lays them out, and two cases that
// build the same graphs as SampleSave.h (tests/core/save): a save with several cars, parts,
// rims, nested paint maps with part keys, claimed rewards and null texts, and a level save
// with two modes.
using System;
using System.Collections.Generic;

namespace Client
{
    public enum BodyPartsType
    {
        Exhaust = 0, FrontBumper = 1, FrontFender = 2, FrontLights = 3, Hood = 4, Mirror = 5, Number = 6,
        RearBumper = 7, RearFender = 8, RearLights = 9, SideSkirt = 10, Spoiler = 11, Trunk = 12,
        Body = 13, Door = 14, Roof = 15
    }

    [Serializable]
    public class BodyPartSaveModel
    {
        public int CarId;
        public List<int> SpoilerIndex = new List<int>();
        public List<int> FrontBumperIndex = new List<int>();
        public List<int> RearBumperIndex = new List<int>();
        public List<int> ExhaustIndex = new List<int>();
        public List<int> FrontFenderIndex = new List<int>();
        public List<int> FrontLightsIndex = new List<int>();
        public List<int> HoodIndex = new List<int>();
        public List<int> MirrorIndex = new List<int>();
        public List<int> NumberIndex = new List<int>();
        public List<int> RearFenderIndex = new List<int>();
        public List<int> RearLightsIndex = new List<int>();
        public List<int> SideSkirtIndex = new List<int>();
        public List<int> TrunkIndex = new List<int>();
    }

    [Serializable]
    public class CarSaveModel
    {
        public int CarIndex;
        public List<int> RimIndexes = new List<int>();
        public List<int> VinylIndexes = new List<int>();
        public BodyPartSaveModel BodyParts = new BodyPartSaveModel();
        public int LastActiveFrontBumper;
        public int LastActiveSpoiler;
        public int LastActiveRearBumper;
        public int LastActiveExhaust;
        public int LastActiveFrontFender;
        public int LastActiveFrontLights;
        public int LastActiveHood;
        public int LastActiveMirror;
        public int LastActiveNumber;
        public int LastActiveRearFender;
        public int LastActiveRearLights;
        public int LastActiveSideSkirt;
        public int LastActiveTrunk;
        public Server.TuningData Tuning = new Server.TuningData();
    }

    [Serializable]
    public class OptimizedPaintData
    {
        public Dictionary<int, string> CarColors = new Dictionary<int, string>();
        public Dictionary<int, Dictionary<BodyPartsType, string>> CarPartColors = new Dictionary<int, Dictionary<BodyPartsType, string>>();
        public Dictionary<int, Dictionary<BodyPartsType, string>> CarPartMaterials = new Dictionary<int, Dictionary<BodyPartsType, string>>();
    }

    public enum GameMode { Circuit = 0, Elimination = 1, TimeAttack = 2, Duel = 3, Drift = 4, PointToPoint = 5, Test = 6, Parking = 7 }

    [Serializable]
    public class LevelInformation
    {
        public int Cost;
        public float Score { get; set; }
        public int RecommendedScore;
        public int HowMaxReputationWeGiveFromThisLevel;
    }

    [Serializable]
    public class LevelData
    {
        public bool IsComplete { get; set; }
        public string GameScene { get; set; }
        public LevelInformation LevelInformation;
        public int LevelId { get; set; }
    }

    [Serializable]
    public class LevelSaveData
    {
        public Dictionary<GameMode, List<LevelData>> LevelDatasByMode { get; set; } = new Dictionary<GameMode, List<LevelData>>();
        public GameMode GameMode { get; set; }
    }
}

namespace Server
{
    [Serializable]
    public class TuningData
    {
        public int Engine;
        public int Turbo;
        public int Tires;
        public int Transmission;
        public int Suspension;
        public int Nitro;
    }

    [Serializable]
    public class CurrencyData
    {
        public int Gems = 10;
        public int Coins = 1000;
        public int Fuels;
        public int Reputations = 50;
    }

    [Serializable]
    public class GarageCustomizationData
    {
        public List<Client.CarSaveModel> Cars = new List<Client.CarSaveModel>();
        public int LastActiveCar;
        public int LastActiveRim;
        public int SelectedCarIndex;
        public int SelectedCarStyleIndex;
        public Client.OptimizedPaintData OptimizedPaint = new Client.OptimizedPaintData();
        public Dictionary<int, string> CarColors = new Dictionary<int, string>();
        public Dictionary<int, Dictionary<Client.BodyPartsType, string>> CarPartColors = new Dictionary<int, Dictionary<Client.BodyPartsType, string>>();
        public Dictionary<int, Dictionary<Client.BodyPartsType, string>> CarPartMaterials = new Dictionary<int, Dictionary<Client.BodyPartsType, string>>();
    }

    [Serializable]
    public class ReputationAwardData
    {
        public HashSet<int> ClaimedReputationRewardIds = new HashSet<int>();
    }

    [Serializable]
    public class SaveUserData
    {
        public CurrencyData Currency = new CurrencyData();
        public GarageCustomizationData Garage = new GarageCustomizationData();
        public ReputationAwardData ReputationAward = new ReputationAwardData();
        public bool DevMode;
        public long LastLoginTimestamp;
    }
}

public static class SaveRecordCases
{
    static Dictionary<Client.BodyPartsType, string> Parts(Dictionary<int, Dictionary<Client.BodyPartsType, string>> map, int car)
    {
        Dictionary<Client.BodyPartsType, string> parts;
        if (!map.TryGetValue(car, out parts))
        {
            parts = new Dictionary<Client.BodyPartsType, string>();
            map[car] = parts;
        }
        return parts;
    }

    // The game formats each colour text anew, so equal texts are separate strings and the
    // formatter writes each one; a literal reused in a loop would be one shared instance instead.
    static string Formatted(string text) { return new string(text.ToCharArray()); }

    [NrbfCase("save-records")]
    public static object Save()
    {
        var data = new Server.SaveUserData();
        data.Currency.Coins = 123456;
        data.Currency.Gems = 78;
        data.Currency.Fuels = 5;
        data.Currency.Reputations = 910;
        for (int i = 0; i < 3; ++i)
        {
            var car = new Client.CarSaveModel();
            car.CarIndex = i * 2 + 1;
            car.RimIndexes.Add(i); car.RimIndexes.Add(i + 3);
            if (i % 2 == 0) car.VinylIndexes.Add(10 + i);
            car.BodyParts.SpoilerIndex.Add(0); car.BodyParts.SpoilerIndex.Add(2);
            car.BodyParts.HoodIndex.Add(i);
            for (int t = 1; t <= 5; ++t) car.BodyParts.TrunkIndex.Add(t);
            car.LastActiveSpoiler = 2;
            car.LastActiveTrunk = i;
            car.Tuning.Engine = i;
            car.Tuning.Nitro = 3;
            data.Garage.Cars.Add(car);
            Parts(data.Garage.OptimizedPaint.CarPartColors, car.CarIndex)[Client.BodyPartsType.Hood] = Formatted("0.5,0.25,0");
        }
        data.Garage.LastActiveCar = 3;
        data.Garage.LastActiveRim = 4;
        data.Garage.SelectedCarIndex = 5;
        data.Garage.SelectedCarStyleIndex = 1;
        data.Garage.OptimizedPaint.CarColors[1] = "1,0,0";
        data.Garage.OptimizedPaint.CarColors[14] = "0,0.5,1";
        Parts(data.Garage.OptimizedPaint.CarPartColors, 1)[Client.BodyPartsType.Roof] = "0,0,1";
        Parts(data.Garage.OptimizedPaint.CarPartMaterials, 3)[Client.BodyPartsType.Door] = "Matte";
        Parts(data.Garage.OptimizedPaint.CarPartMaterials, 3)[Client.BodyPartsType.Spoiler] = null;
        data.Garage.CarColors[2] = null;
        data.Garage.CarPartMaterials[0] = new Dictionary<Client.BodyPartsType, string>();
        data.ReputationAward.ClaimedReputationRewardIds.Add(3);
        data.ReputationAward.ClaimedReputationRewardIds.Add(1);
        data.ReputationAward.ClaimedReputationRewardIds.Add(20);
        data.DevMode = true;
        data.LastLoginTimestamp = 1767052800L;
        return data;
    }

    [NrbfCase("level-save")]
    public static object Levels()
    {
        var data = new Client.LevelSaveData();
        foreach (var mode in new[] { Client.GameMode.Drift, Client.GameMode.Circuit })
        {
            var levels = new List<Client.LevelData>();
            data.LevelDatasByMode[mode] = levels;
            for (int id = 0; id < 3; ++id)
            {
                var level = new Client.LevelData();
                level.IsComplete = id < 2;
                level.GameScene = id == 2 ? null : "Level_" + id;
                level.LevelId = id;
                if (id != 1)
                {
                    level.LevelInformation = new Client.LevelInformation();
                    level.LevelInformation.Cost = 5500 + 500 * id;
                    level.LevelInformation.Score = 1.5f * id;
                    level.LevelInformation.RecommendedScore = 20 + id;
                    level.LevelInformation.HowMaxReputationWeGiveFromThisLevel = 100 + 50 * id;
                }
                levels.Add(level);
            }
        }
        data.GameMode = Client.GameMode.TimeAttack;
        return data;
    }
}
