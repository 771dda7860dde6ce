// Cross-check of the save files against a real .NET BinaryFormatter (run under Mono).
// The record classes below have exactly the shape of the game's records (same type names, field
// names, field order and field types) and are compiled into an assembly named like the library the
// game records for its classes, "Fishing, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null", so
// the formatter resolves the game's files to these classes without a binder.
//
//   mono Fishing.exe read <SaveGame.ass> <SaveAchiev.ass> <expected.json>
//       deserialises both files with BinaryFormatter and compares every field with the JSON;
//       exit 1 and the first difference when they disagree.
//   mono Fishing.exe write <dir> <expected.json>
//       builds both records from the JSON (lists filled by Add, as the game fills them) and
//       serialises them with BinaryFormatter into <dir>/SaveGame.ass and <dir>/SaveAchiev.ass.
//
// The JSON holds one object per record, members in declaration order: ints and enums as numbers,
// bools as true/false, lists and arrays as arrays, doubles and floats as the hex string of their
// bits ("0x3FC999999999999A") so that -0.0 and every last bit are compared exactly.

using System;
using System.Collections;
using System.Collections.Generic;
using System.Globalization;
using System.IO;
using System.Reflection;
using System.Runtime.Serialization.Formatters.Binary;
using System.Text;

[assembly:AssemblyVersion("1.0.0.0")]

[Serializable]
public class GameDataScript {
    public double money;
    public int currDepthDefault;
    public int currentSection;
    public int stepForDepth;
    public int availableNumberOfFish;
    public int totalSpawnSections;
    public int currHookQuantityDefault;
    public float accelerationTop;
    public float accelerationBottom;
    public float requiredDistance;
    public int fishingLineState;
    public bool fishingLineProductsBuyed;
    public int hookState;
    public bool hookProductsBuyed;
    public int offlineEarningState;
    public bool offlineProductsBuyed;
    public float currentMoneyPerSec;
    public List<int> museumsRegular = new List<int>();
    public List<int> RegularFishNotViewed = new List<int>();
    public List<int> RareFishNotViewed = new List<int>();
    public List<int> RubbishNotViewed = new List<int>();
    public int EveryNTimesonStart;
    public int EveryThreeThrows;
    public int EveryFiveThrows;
    public bool EveryNTimesonStartIsDone;
    public int AdDisplayBorder;
    public bool DisableAllAds;
    public int TotalBonusForAGoodBuy;
    public double MoreProfit20;
    public double MoreProfit50;
    public int LastBuyIndex;
    public int HookSkin;
    public bool Tutorial;
    public int IdentifierForPush;
    public double CurrentMaxProfit;
    public bool PushInitialize;
    public List<int> RegularId = new List<int>();
    public List<int> RareId = new List<int>();
    public List<int> RubbishId = new List<int>();
    public bool IsTheRegularFishViewed;
    public bool IsTheRareFishViewed;
    public bool IsTheRubbishFishViewed;
    public bool RepeatAlertAnimationInHomes;
}

public enum PropertyTypeForAchiev : int {
    Empty = 0,
    CollectNthPassiveIncomeAtATime = 1,
    AccumulateNthMoney = 2,
    ImproveFishingLine = 3,
    ImproveHook = 4,
    ImproveOffline = 5,
    ReachTheDepth = 6,
    CatchFirstRareFish = 7,
    CatchAllRareFishes = 8,
    CatchNthRareFishes = 9,
}

[Serializable]
public class AchievementData {
    [Serializable]
    public class AchievementDataProperties {
        public PropData[] NumberOfUpdates;
        public PropertyTypeForAchiev PropertyType;
        public bool AchievementCompleted;
    }

    [Serializable]
    public struct PropData {
        public int NeededValue;
        public int Progress;
        public bool PickUpTheReward;
        public bool Unlocked;
    }

    public List<AchievementDataProperties> AchievementDataProp = new List<AchievementDataProperties>();
    public bool AchievementWindowViewed;
    public bool AllachievementComplete;
    public int ImproveFishingLineIncreseNumber = 1;
    public int ImproveHookIncreseNumber = 1;
    public int ImproveOffline = 1;
}

/// A difference between a record and the expected values, or a malformed expectation.
class Mismatch : Exception {
    public Mismatch(string message) : base(message) {}
}

/// Just enough JSON for the expectation file: objects keep their key order.
class Json {
    public enum Kind { Null, Bool, Number, String, Array, Object }

    public Kind Type;
    public bool Bool;
    public long Number;
    public string Text;
    public List<Json> Items;
    public List<KeyValuePair<string, Json>> Members;

    public static Json Parse(string text) {
        int pos = 0;
        Json value = ParseValue(text, ref pos);
        SkipSpace(text, ref pos);
        if (pos != text.Length) throw new Mismatch("expected.json: unexpected text at offset " + pos);
        return value;
    }

    public Json Get(string key) {
        if (Type != Kind.Object) return null;
        foreach (KeyValuePair<string, Json> member in Members)
            if (member.Key == key) return member.Value;
        return null;
    }

    static void SkipSpace(string text, ref int pos) {
        while (pos < text.Length && char.IsWhiteSpace(text[pos])) ++pos;
    }

    static Json ParseValue(string text, ref int pos) {
        SkipSpace(text, ref pos);
        if (pos >= text.Length) throw new Mismatch("expected.json: ends where a value was expected");
        char c = text[pos];
        if (c == '{') return ParseObject(text, ref pos);
        if (c == '[') return ParseArray(text, ref pos);
        if (c == '"') return new Json { Type = Kind.String, Text = ParseString(text, ref pos) };
        if (Word(text, ref pos, "true")) return new Json { Type = Kind.Bool, Bool = true };
        if (Word(text, ref pos, "false")) return new Json { Type = Kind.Bool, Bool = false };
        if (Word(text, ref pos, "null")) return new Json { Type = Kind.Null };
        int start = pos;
        if (c == '-') ++pos;
        while (pos < text.Length && char.IsDigit(text[pos])) ++pos;
        long number;
        if (!long.TryParse(text.Substring(start, pos - start), NumberStyles.AllowLeadingSign,
                           CultureInfo.InvariantCulture, out number))
            throw new Mismatch("expected.json: bad value at offset " + start + " (only integers are used)");
        return new Json { Type = Kind.Number, Number = number };
    }

    static bool Word(string text, ref int pos, string word) {
        if (string.CompareOrdinal(text, pos, word, 0, word.Length) != 0) return false;
        pos += word.Length;
        return true;
    }

    static string ParseString(string text, ref int pos) {
        var result = new StringBuilder();
        ++pos;
        while (pos < text.Length && text[pos] != '"') {
            if (text[pos] == '\\') {
                if (pos + 1 >= text.Length) break;
                char escaped = text[pos + 1];
                if (escaped == 'u' && pos + 5 < text.Length) {
                    result.Append((char)int.Parse(text.Substring(pos + 2, 4), NumberStyles.HexNumber));
                    pos += 6;
                    continue;
                }
                result.Append(escaped == 'n' ? '\n' : escaped == 't' ? '\t' : escaped);
                pos += 2;
                continue;
            }
            result.Append(text[pos++]);
        }
        if (pos >= text.Length) throw new Mismatch("expected.json: unterminated string");
        ++pos;
        return result.ToString();
    }

    static Json ParseArray(string text, ref int pos) {
        var array = new Json { Type = Kind.Array, Items = new List<Json>() };
        ++pos;
        SkipSpace(text, ref pos);
        if (pos < text.Length && text[pos] == ']') {
            ++pos;
            return array;
        }
        for (;;) {
            array.Items.Add(ParseValue(text, ref pos));
            SkipSpace(text, ref pos);
            if (pos < text.Length && text[pos] == ',') {
                ++pos;
                continue;
            }
            if (pos < text.Length && text[pos] == ']') {
                ++pos;
                return array;
            }
            throw new Mismatch("expected.json: expected ',' or ']' at offset " + pos);
        }
    }

    static Json ParseObject(string text, ref int pos) {
        var obj = new Json { Type = Kind.Object, Members = new List<KeyValuePair<string, Json>>() };
        ++pos;
        SkipSpace(text, ref pos);
        if (pos < text.Length && text[pos] == '}') {
            ++pos;
            return obj;
        }
        for (;;) {
            SkipSpace(text, ref pos);
            if (pos >= text.Length || text[pos] != '"')
                throw new Mismatch("expected.json: expected a key at offset " + pos);
            string key = ParseString(text, ref pos);
            SkipSpace(text, ref pos);
            if (pos >= text.Length || text[pos] != ':')
                throw new Mismatch("expected.json: expected ':' at offset " + pos);
            ++pos;
            obj.Members.Add(new KeyValuePair<string, Json>(key, ParseValue(text, ref pos)));
            SkipSpace(text, ref pos);
            if (pos < text.Length && text[pos] == ',') {
                ++pos;
                continue;
            }
            if (pos < text.Length && text[pos] == '}') {
                ++pos;
                return obj;
            }
            throw new Mismatch("expected.json: expected ',' or '}' at offset " + pos);
        }
    }
}

/// Walks a record by reflection next to its JSON form, either comparing or building.
static class Records {
    static FieldInfo[] FieldsOf(Type type) {
        return type.GetFields(BindingFlags.Public | BindingFlags.NonPublic | BindingFlags.Instance);
    }

    static Json Expect(Json json, Json.Kind kind, string path) {
        if (json == null || json.Type != kind)
            throw new Mismatch(path + ": expected.json holds " +
                               (json == null ? "nothing" : json.Type.ToString()) + " where " + kind +
                               " was expected");
        return json;
    }

    static ulong Bits(Json json, string path, int digits) {
        string text = Expect(json, Json.Kind.String, path).Text;
        ulong bits;
        if (text.Length != digits + 2 || !text.StartsWith("0x") ||
            !ulong.TryParse(text.Substring(2), NumberStyles.HexNumber, CultureInfo.InvariantCulture,
                            out bits))
            throw new Mismatch(path + ": expected.json holds \"" + text + "\", not " + digits +
                               " hex digits of bits");
        return bits;
    }

    static ulong BitsOf(double value) { return (ulong)BitConverter.DoubleToInt64Bits(value); }
    static uint BitsOf(float value) { return BitConverter.ToUInt32(BitConverter.GetBytes(value), 0); }

    /// The members of a class or struct, checked against the JSON object key for key and in order.
    static void EachMember(Type type, Json json, string path, Action<FieldInfo, Json, string> action) {
        Expect(json, Json.Kind.Object, path);
        FieldInfo[] fields = FieldsOf(type);
        for (int i = 0; i < Math.Max(fields.Length, json.Members.Count); ++i) {
            string field = i < fields.Length ? fields[i].Name : "(none)";
            string key = i < json.Members.Count ? json.Members[i].Key : "(none)";
            if (field != key)
                throw new Mismatch(path + ": member " + i + " is '" + field + "' in " + type.FullName +
                                   " but '" + key + "' in expected.json");
            action(fields[i], json.Members[i].Value, path + "." + field);
        }
    }

    public static void Compare(object actual, Type type, Json expected, string path) {
        if (type == typeof(double)) {
            ulong want = Bits(expected, path, 16), got = BitsOf((double)actual);
            if (want != got)
                throw new Mismatch(string.Format(
                    CultureInfo.InvariantCulture, "{0}: expected 0x{1:X16} ({2:R}), read 0x{3:X16} ({4:R})",
                    path, want, BitConverter.Int64BitsToDouble((long)want), got, actual));
        } else if (type == typeof(float)) {
            ulong want = Bits(expected, path, 8), got = BitsOf((float)actual);
            if (want != got)
                throw new Mismatch(string.Format(CultureInfo.InvariantCulture,
                                                 "{0}: expected 0x{1:X8}, read 0x{2:X8} ({3:R})", path, want,
                                                 got, actual));
        } else if (type == typeof(int) || type.IsEnum) {
            long want = Expect(expected, Json.Kind.Number, path).Number;
            long got = Convert.ToInt64(actual, CultureInfo.InvariantCulture);
            if (want != got)
                throw new Mismatch(path + ": expected " + want + ", read " + got +
                                   (type.IsEnum ? " (" + actual + ")" : ""));
        } else if (type == typeof(bool)) {
            bool want = Expect(expected, Json.Kind.Bool, path).Bool;
            if (want != (bool)actual) throw new Mismatch(path + ": expected " + want + ", read " + actual);
        } else if (type.IsArray ||
                   (type.IsGenericType && type.GetGenericTypeDefinition() == typeof(List<>))) {
            Type element = type.IsArray ? type.GetElementType() : type.GetGenericArguments()[0];
            List<Json> items = Expect(expected, Json.Kind.Array, path).Items;
            if (actual == null) throw new Mismatch(path + ": expected " + items.Count + " items, read null");
            var list = (IList)actual;
            if (list.Count != items.Count)
                throw new Mismatch(path + ": expected " + items.Count + " items, read " + list.Count);
            for (int i = 0; i < items.Count; ++i) Compare(list[i], element, items[i], path + "[" + i + "]");
        } else if (type.IsClass || (type.IsValueType && !type.IsPrimitive)) {
            if (actual == null) throw new Mismatch(path + ": read null");
            if (actual.GetType() != type)
                throw new Mismatch(path + ": read a " + actual.GetType().FullName + ", not a " +
                                   type.FullName);
            EachMember(type, expected, path, (field, json, where) => Compare(field.GetValue(actual), field.FieldType, json, where));
        } else {
            throw new Mismatch(path + ": the harness does not handle " + type.FullName);
        }
    }

    public static object Build(Type type, Json json, string path) {
        if (type == typeof(double)) return BitConverter.Int64BitsToDouble((long)Bits(json, path, 16));
        if (type == typeof(float))
            return BitConverter.ToSingle(BitConverter.GetBytes((uint)Bits(json, path, 8)), 0);
        if (type == typeof(int)) return checked((int)Expect(json, Json.Kind.Number, path).Number);
        if (type.IsEnum)
            return Enum.ToObject(type, checked((int)Expect(json, Json.Kind.Number, path).Number));
        if (type == typeof(bool)) return Expect(json, Json.Kind.Bool, path).Bool;
        if (type.IsArray) {
            List<Json> items = Expect(json, Json.Kind.Array, path).Items;
            Array array = Array.CreateInstance(type.GetElementType(), items.Count);
            for (int i = 0; i < items.Count; ++i)
                array.SetValue(Build(type.GetElementType(), items[i], path + "[" + i + "]"), i);
            return array;
        }
        if (type.IsGenericType && type.GetGenericTypeDefinition() == typeof(List<>)) {
            // One Add per item, as the game fills its lists: capacity and _version follow from that.
            Type element = type.GetGenericArguments()[0];
            List<Json> items = Expect(json, Json.Kind.Array, path).Items;
            var list = (IList)Activator.CreateInstance(type);
            for (int i = 0; i < items.Count; ++i) list.Add(Build(element, items[i], path + "[" + i + "]"));
            return list;
        }
        object record = Activator.CreateInstance(type);  // structs come boxed, so SetValue sticks
        EachMember(type, json, path, (field, value, where) => field.SetValue(record, Build(field.FieldType, value, where)));
        return record;
    }
}

static class SaveInterop {
    static readonly string[] kFiles = { "SaveGame.ass", "SaveAchiev.ass" };
    static readonly Type[] kRecords = { typeof(GameDataScript), typeof(AchievementData) };

    static int Main(string[] args) {
        try {
            if (args.Length == 4 && args[0] == "read") return Read(new[] { args[1], args[2] }, args[3]);
            if (args.Length == 3 && args[0] == "write") return Write(args[1], args[2]);
            Console.Error.WriteLine(
                "usage: mono Fishing.exe read <SaveGame.ass> <SaveAchiev.ass> <expected.json>");
            Console.Error.WriteLine("       mono Fishing.exe write <dir> <expected.json>");
            return 2;
        } catch (Mismatch mismatch) {
            Console.Error.WriteLine("interop: " + mismatch.Message);
            return 1;
        } catch (IOException error) {
            Console.Error.WriteLine("interop: " + error.Message);
            return 2;
        }
    }

    static Json Expected(string path) {
        Json json = Json.Parse(File.ReadAllText(path));
        if (json.Type != Json.Kind.Object) throw new Mismatch(path + ": not a JSON object");
        return json;
    }

    static int Read(string[] paths, string expectedPath) {
        Json expected = Expected(expectedPath);
        for (int i = 0; i < paths.Length; ++i) {
            object record;
            long consumed, length;
            using (FileStream stream = File.OpenRead(paths[i])) {
                try {
                    record = new BinaryFormatter().Deserialize(stream);
                } catch (Exception error) {
                    // Whatever the formatter throws is the answer we are after: report it whole.
                    throw new Mismatch(paths[i] + ": BinaryFormatter refused the stream: " + error);
                }
                consumed = stream.Position;
                length = stream.Length;
            }
            if (consumed != length)
                throw new Mismatch(paths[i] + ": the stream ends at byte " + consumed + " of " + length);
            if (record == null || record.GetType() != kRecords[i])
                throw new Mismatch(paths[i] + ": the root is a " +
                                   (record == null ? "null" : record.GetType().FullName) + ", not a " +
                                   kRecords[i].FullName);
            Records.Compare(record, kRecords[i], expected.Get(kRecords[i].Name),
                            paths[i] + ": " + kRecords[i].Name);
            Console.WriteLine("interop: " + paths[i] + " reads back as the expected " + kRecords[i].Name);
        }
        return 0;
    }

    static int Write(string dir, string expectedPath) {
        Json expected = Expected(expectedPath);
        Directory.CreateDirectory(dir);
        for (int i = 0; i < kFiles.Length; ++i) {
            object record = Records.Build(kRecords[i], expected.Get(kRecords[i].Name), kRecords[i].Name);
            string path = Path.Combine(dir, kFiles[i]);
            using (FileStream stream = File.Create(path)) new BinaryFormatter().Serialize(stream, record);
            Console.WriteLine("interop: wrote " + path + " with " +
                              typeof(BinaryFormatter).Assembly.FullName);
        }
        return 0;
    }
}
