/*
 * Supplies the nrbf tests with bytes and graphs. Small helpers turn text into bytes or assemble
 * single records by hand, and two embedded base64 streams are decoded on request. For each save
 * record a Build function turns a fixture into a Graph and a Read function turns a Graph back into
 * a fixture; the two are tied together by the member name strings, which must match exactly. The
 * builders add child objects to the graph first, because a parent member needs the child's
 * reference, and set the root last.
 */
#include "tests/engine/io/nrbf/NrbfTestData.h"

#include "engine/core/Hex.h"

#include <stdexcept>

namespace nrbf_test {
namespace {

using engine::nrbf::ClassObject;
using engine::nrbf::Graph;
using engine::nrbf::MemberType;
using engine::nrbf::ObjectReader;
using engine::nrbf::ObjectRef;
using engine::nrbf::Result;
using engine::nrbf::Value;

// Written by the .NET BinaryFormatter (default settings) for ReferenceAchievements() and
// ReferenceGameState().
const char* const kAchievementsByReferenceWriter =
    "AAEAAAD/////AQAAAAAAAAAMAgAAAEZGaXNoaW5nR2FtZUNvcmUsIFZlcnNpb249MC4wLjAuMCwg"
    "Q3VsdHVyZT1uZXV0cmFsLCBQdWJsaWNLZXlUb2tlbj1udWxsBQEAAAAPQWNoaWV2ZW1lbnREYXRh"
    "BgAAABNBY2hpZXZlbWVudERhdGFQcm9wF0FjaGlldmVtZW50V2luZG93Vmlld2VkFkFsbGFjaGll"
    "dmVtZW50Q29tcGxldGUfSW1wcm92ZUZpc2hpbmdMaW5lSW5jcmVzZU51bWJlchhJbXByb3ZlSG9v"
    "a0luY3Jlc2VOdW1iZXIOSW1wcm92ZU9mZmxpbmUDAAAAAACWAVN5c3RlbS5Db2xsZWN0aW9ucy5H"
    "ZW5lcmljLkxpc3RgMVtbQWNoaWV2ZW1lbnREYXRhK0FjaGlldmVtZW50RGF0YVByb3BlcnRpZXMs"
    "IEZpc2hpbmdHYW1lQ29yZSwgVmVyc2lvbj0wLjAuMC4wLCBDdWx0dXJlPW5ldXRyYWwsIFB1Ymxp"
    "Y0tleVRva2VuPW51bGxdXQEBCAgIAgAAAAkDAAAAAAAIAAAAAQAAAAEAAAAEAwAAAJYBU3lzdGVt"
    "LkNvbGxlY3Rpb25zLkdlbmVyaWMuTGlzdGAxW1tBY2hpZXZlbWVudERhdGErQWNoaWV2ZW1lbnRE"
    "YXRhUHJvcGVydGllcywgRmlzaGluZ0dhbWVDb3JlLCBWZXJzaW9uPTAuMC4wLjAsIEN1bHR1cmU9"
    "bmV1dHJhbCwgUHVibGljS2V5VG9rZW49bnVsbF1dAwAAAAZfaXRlbXMFX3NpemUIX3ZlcnNpb24E"
    "AAArQWNoaWV2ZW1lbnREYXRhK0FjaGlldmVtZW50RGF0YVByb3BlcnRpZXNbXQIAAAAICAkEAAAA"
    "AwAAAAMAAAAHBAAAAAABAAAABAAAAAQpQWNoaWV2ZW1lbnREYXRhK0FjaGlldmVtZW50RGF0YVBy"
    "b3BlcnRpZXMCAAAACQUAAAAJBgAAAAkHAAAACgUFAAAAKUFjaGlldmVtZW50RGF0YStBY2hpZXZl"
    "bWVudERhdGFQcm9wZXJ0aWVzAwAAAA9OdW1iZXJPZlVwZGF0ZXMMUHJvcGVydHlUeXBlFEFjaGll"
    "dmVtZW50Q29tcGxldGVkBAQAGkFjaGlldmVtZW50RGF0YStQcm9wRGF0YVtdAgAAABVQcm9wZXJ0"
    "eVR5cGVGb3JBY2hpZXYCAAAAAQIAAAAJCAAAAAX3////FVByb3BlcnR5VHlwZUZvckFjaGlldgEA"
    "AAAHdmFsdWVfXwAIAgAAAAMAAAAAAQYAAAAFAAAACQoAAAAB9f////f///8GAAAAAAEHAAAABQAA"
    "AAkMAAAAAfP////3////BwAAAAAHCAAAAAABAAAAAwAAAAQYQWNoaWV2ZW1lbnREYXRhK1Byb3BE"
    "YXRhAgAAAAXy////GEFjaGlldmVtZW50RGF0YStQcm9wRGF0YQQAAAALTmVlZGVkVmFsdWUIUHJv"
    "Z3Jlc3MPUGlja1VwVGhlUmV3YXJkCFVubG9ja2VkAAAAAAgIAQECAAAABQAAAAUAAAABAQHx////"
    "8v///woAAAAHAAAAAAAB8P////L///8UAAAAAAAAAAAABwoAAAAAAQAAAAIAAAAEGEFjaGlldmVt"
    "ZW50RGF0YStQcm9wRGF0YQIAAAAB7/////L///9kAAAAAAAAAAAAAe7////y////9AEAAAAAAAAA"
    "AAcMAAAAAAEAAAABAAAABBhBY2hpZXZlbWVudERhdGErUHJvcERhdGECAAAAAe3////y////AQAA"
    "AAAAAAAAAAs=";

// The adjacent literals join into one string. FromBase64 rejects whitespace, so no piece may
// contain a blank or a line break.
const char* const kGameStateByReferenceWriter =
    "AAEAAAD/////AQAAAAAAAAAMAgAAAEZGaXNoaW5nR2FtZUNvcmUsIFZlcnNpb249MC4wLjAuMCwg"
    "Q3VsdHVyZT1uZXV0cmFsLCBQdWJsaWNLZXlUb2tlbj1udWxsBQEAAAAOR2FtZURhdGFTY3JpcHQr"
    "AAAABW1vbmV5EGN1cnJEZXB0aERlZmF1bHQOY3VycmVudFNlY3Rpb24Mc3RlcEZvckRlcHRoFWF2"
    "YWlsYWJsZU51bWJlck9mRmlzaBJ0b3RhbFNwYXduU2VjdGlvbnMXY3Vyckhvb2tRdWFudGl0eURl"
    "ZmF1bHQPYWNjZWxlcmF0aW9uVG9wEmFjY2VsZXJhdGlvbkJvdHRvbRByZXF1aXJlZERpc3RhbmNl"
    "EGZpc2hpbmdMaW5lU3RhdGUYZmlzaGluZ0xpbmVQcm9kdWN0c0J1eWVkCWhvb2tTdGF0ZRFob29r"
    "UHJvZHVjdHNCdXllZBNvZmZsaW5lRWFybmluZ1N0YXRlFG9mZmxpbmVQcm9kdWN0c0J1eWVkEmN1"
    "cnJlbnRNb25leVBlclNlYw5tdXNldW1zUmVndWxhchRSZWd1bGFyRmlzaE5vdFZpZXdlZBFSYXJl"
    "RmlzaE5vdFZpZXdlZBBSdWJiaXNoTm90Vmlld2VkEkV2ZXJ5TlRpbWVzb25TdGFydBBFdmVyeVRo"
    "cmVlVGhyb3dzD0V2ZXJ5Rml2ZVRocm93cxhFdmVyeU5UaW1lc29uU3RhcnRJc0RvbmUPQWREaXNw"
    "bGF5Qm9yZGVyDURpc2FibGVBbGxBZHMVVG90YWxCb251c0ZvckFHb29kQnV5DE1vcmVQcm9maXQy"
    "MAxNb3JlUHJvZml0NTAMTGFzdEJ1eUluZGV4CEhvb2tTa2luCFR1dG9yaWFsEUlkZW50aWZpZXJG"
    "b3JQdXNoEEN1cnJlbnRNYXhQcm9maXQOUHVzaEluaXRpYWxpemUJUmVndWxhcklkBlJhcmVJZAlS"
    "dWJiaXNoSWQWSXNUaGVSZWd1bGFyRmlzaFZpZXdlZBNJc1RoZVJhcmVGaXNoVmlld2VkFklzVGhl"
    "UnViYmlzaEZpc2hWaWV3ZWQbUmVwZWF0QWxlcnRBbmltYXRpb25JbkhvbWVzAAAAAAAAAAAAAAAA"
    "AAAAAAADAwMDAAAAAAAAAAAAAAAAAAAAAwMDAAAAAAYICAgICAgLCwsIAQgBCAELflN5c3RlbS5D"
    "b2xsZWN0aW9ucy5HZW5lcmljLkxpc3RgMVtbU3lzdGVtLkludDMyLCBtc2NvcmxpYiwgVmVyc2lv"
    "bj00LjAuMC4wLCBDdWx0dXJlPW5ldXRyYWwsIFB1YmxpY0tleVRva2VuPWI3N2E1YzU2MTkzNGUw"
    "ODldXX5TeXN0ZW0uQ29sbGVjdGlvbnMuR2VuZXJpYy5MaXN0YDFbW1N5c3RlbS5JbnQzMiwgbXNj"
    "b3JsaWIsIFZlcnNpb249NC4wLjAuMCwgQ3VsdHVyZT1uZXV0cmFsLCBQdWJsaWNLZXlUb2tlbj1i"
    "NzdhNWM1NjE5MzRlMDg5XV1+U3lzdGVtLkNvbGxlY3Rpb25zLkdlbmVyaWMuTGlzdGAxW1tTeXN0"
    "ZW0uSW50MzIsIG1zY29ybGliLCBWZXJzaW9uPTQuMC4wLjAsIEN1bHR1cmU9bmV1dHJhbCwgUHVi"
    "bGljS2V5VG9rZW49Yjc3YTVjNTYxOTM0ZTA4OV1dflN5c3RlbS5Db2xsZWN0aW9ucy5HZW5lcmlj"
    "Lkxpc3RgMVtbU3lzdGVtLkludDMyLCBtc2NvcmxpYiwgVmVyc2lvbj00LjAuMC4wLCBDdWx0dXJl"
    "PW5ldXRyYWwsIFB1YmxpY0tleVRva2VuPWI3N2E1YzU2MTkzNGUwODldXQgICAEIAQgGBggIAQgG"
    "AX5TeXN0ZW0uQ29sbGVjdGlvbnMuR2VuZXJpYy5MaXN0YDFbW1N5c3RlbS5JbnQzMiwgbXNjb3Js"
    "aWIsIFZlcnNpb249NC4wLjAuMCwgQ3VsdHVyZT1uZXV0cmFsLCBQdWJsaWNLZXlUb2tlbj1iNzdh"
    "NWM1NjE5MzRlMDg5XV1+U3lzdGVtLkNvbGxlY3Rpb25zLkdlbmVyaWMuTGlzdGAxW1tTeXN0ZW0u"
    "SW50MzIsIG1zY29ybGliLCBWZXJzaW9uPTQuMC4wLjAsIEN1bHR1cmU9bmV1dHJhbCwgUHVibGlj"
    "S2V5VG9rZW49Yjc3YTVjNTYxOTM0ZTA4OV1dflN5c3RlbS5Db2xsZWN0aW9ucy5HZW5lcmljLkxp"
    "c3RgMVtbU3lzdGVtLkludDMyLCBtc2NvcmxpYiwgVmVyc2lvbj00LjAuMC4wLCBDdWx0dXJlPW5l"
    "dXRyYWwsIFB1YmxpY0tleVRva2VuPWI3N2E1YzU2MTkzNGUwODldXQEBAQECAAAAAAAAAABKk0AK"
    "AAAAAAAAAAEAAAAFAAAAAAAAAAAAAABmZqY/AACAPwAAgEAAAAAAAAAAAAAAAAAAAAAAACBACQMA"
    "AAAJBAAAAAkFAAAACQYAAAAKAAAAAwAAAAUAAAAALAEAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA"
    "AAAAAAAAAAAAAAAAAAAAAJTRQAAJBwAAAAkIAAAACQkAAAAAAQAABAMAAAB+U3lzdGVtLkNvbGxl"
    "Y3Rpb25zLkdlbmVyaWMuTGlzdGAxW1tTeXN0ZW0uSW50MzIsIG1zY29ybGliLCBWZXJzaW9uPTQu"
    "MC4wLjAsIEN1bHR1cmU9bmV1dHJhbCwgUHVibGljS2V5VG9rZW49Yjc3YTVjNTYxOTM0ZTA4OV1d"
    "AwAAAAZfaXRlbXMFX3NpemUIX3ZlcnNpb24HAAAICAgJCgAAAAAAAAAAAAAAAQQAAAADAAAACQsA"
    "AAABAAAAAQAAAAEFAAAAAwAAAAkKAAAAAAAAAAAAAAABBgAAAAMAAAAJCgAAAAAAAAAAAAAAAQcA"
    "AAADAAAACQ0AAAADAAAAAwAAAAEIAAAAAwAAAAkOAAAAAQAAAAEAAAABCQAAAAMAAAAJCgAAAAAA"
    "AAAAAAAADwoAAAAAAAAACA8LAAAABAAAAAgEAAAAAAAAAAAAAAAAAAAADw0AAAAEAAAACAEAAAAE"
    "AAAAAgAAAAAAAAAPDgAAAAQAAAAICQAAAAAAAAAAAAAAAAAAAAs=";

// These types serve both as the declared element or member type and, through ClassName() and
// Library(), as the identity of the objects stored there, so the two cannot drift apart. The plus
// sign is how .NET separates a nested type from its enclosing type.
const MemberType kEntryType =
    MemberType::Class("AchievementData+AchievementDataProperties", std::string(kLibrary));
const MemberType kTierType = MemberType::Class("AchievementData+PropData", std::string(kLibrary));
const MemberType kPropertyType = MemberType::Class("PropertyTypeForAchiev", std::string(kLibrary));

}  // namespace

// Pairs up digits, with high holding the first digit of a pair and -1 meaning that none is
// pending. For "1F" it keeps 1 and then pushes 1 * 16 + 15 = 31. Empty input gives an empty
// vector.
std::vector<std::uint8_t> FromHex(std::string_view hex) {
    std::vector<std::uint8_t> bytes;
    int high = -1;
    for (char c : hex) {
        const int digit = engine::Hex::Digit(c);
        if (digit < 0) {
            // Skipping leaves high untouched, so whitespace may even split a pair: "1 F" still
            // gives 0x1F. Any other character that is not a digit throws, a carriage return
            // included.
            if (c == ' ' || c == '\n' || c == '\t') continue;
            throw std::invalid_argument("not a hex digit");
        }
        if (high < 0) {
            high = digit;
        } else {
            bytes.push_back(static_cast<std::uint8_t>(high * 16 + digit));
            high = -1;
        }
    }
    // A digit still pending here has no partner, so the input is rejected instead of being padded.
    if (high >= 0) throw std::invalid_argument("odd number of hex digits");
    return bytes;
}

// Collects six bits per character and emits a byte whenever at least eight are waiting. For "TWFu"
// the digits are 19, 22, 5 and 46: after two of them the buffer is 1238 with 12 bits, and 1238 >>
// 4 = 77 gives 'M'; the other two complete 'a' and 'n'.
std::vector<std::uint8_t> FromBase64(std::string_view base64) {
    constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::vector<std::uint8_t> bytes;
    std::uint32_t buffer = 0;
    int bits = 0;
    for (char c : base64) {
        // Padding ends the data: whatever follows the first '=' is ignored, and the two or four
        // bits left over from the last digit are dropped.
        if (c == '=') break;
        const std::size_t digit = kAlphabet.find(c);
        if (digit == std::string_view::npos) throw std::invalid_argument("not a base64 digit");
        // The buffer is never cleared. Bits already emitted move up and finally fall off the
        // unsigned 32-bit value, and the cast to a byte below cuts off those that remain.
        buffer = (buffer << 6) | static_cast<std::uint32_t>(digit);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            bytes.push_back(static_cast<std::uint8_t>(buffer >> bits));
        }
    }
    return bytes;
}

// Puts sixteen bytes on a line, separated by a blank or a line break and with nothing after the
// last byte. FromHex skips both separators.
std::string ToHex(const std::vector<std::uint8_t>& bytes) {
    std::string text;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (i > 0) text += (i % 16 == 0) ? '\n' : ' ';
        text += engine::Hex::Byte(bytes[i]);
    }
    return text;
}

// Joins the parts in the order given. In calls such as Cat({{0x05}, ...}) the inner braces make a
// vector holding the one byte 5, not a vector of five zeros, since list initialization prefers the
// element list.
Bytes Cat(std::initializer_list<Bytes> parts) {
    Bytes all;
    for (const Bytes& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

// Lowest byte first, whatever the byte order of the host: 300 gives 2C 01 00 00. Going through the
// unsigned type keeps the two's complement pattern, so -1 gives FF FF FF FF.
Bytes Le32(std::int32_t value) {
    const auto bits = static_cast<std::uint32_t>(value);
    return {static_cast<std::uint8_t>(bits), static_cast<std::uint8_t>(bits >> 8),
            static_cast<std::uint8_t>(bits >> 16), static_cast<std::uint8_t>(bits >> 24)};
}

// The length prefix counts bytes, not characters, and is stored in groups of seven bits, lowest
// group first.
Bytes Lps(std::string_view text) {
    Bytes bytes;
    std::size_t length = text.size();
    // The body runs at least once, so that empty text still gets its length byte 00. For 200 bytes
    // the first group is 0x48, marked with 0x80 as having a successor and written as C8; the
    // second group is 01.
    do {
        auto group = static_cast<std::uint8_t>(length & 0x7F);
        length >>= 7;
        if (length != 0) group = static_cast<std::uint8_t>(group | 0x80);
        bytes.push_back(group);
    } while (length != 0);
    bytes.insert(bytes.end(), text.begin(), text.end());
    return bytes;
}

// Always 17 bytes: the record type 0 and four 32-bit numbers, the last two being the major and
// minor version.
Bytes Header(std::int32_t rootId) {
    return Cat({{0x00}, Le32(rootId), Le32(-1), Le32(1), Le32(0)});
}

// Record type 0x0C binds the id to a library name. Class records refer to the library by this id,
// so a stream using Int32Class needs a Library with id 2.
Bytes Library(std::int32_t id, std::string_view name) {
    return Cat({{0x0C}, Le32(id), Lps(name)});
}

// The format keeps the member information in separate runs: all names, then one type byte for each
// member, then one primitive type byte for each. Two members therefore give 00 00 08 08 after the
// names, where 0 stands for a primitive and 8 for Int32, which is why the two loops must not be
// merged. The caller appends one Le32 value per member, in the order of the names.
Bytes Int32Class(std::int32_t id, std::string_view name, std::initializer_list<std::string_view> members) {
    Bytes bytes = Cat({{0x05}, Le32(id), Lps(name), Le32(static_cast<std::int32_t>(members.size()))});
    for (std::string_view member : members) bytes = Cat({bytes, Lps(member)});
    for (std::size_t i = 0; i < members.size(); ++i) bytes.push_back(0x00);
    for (std::size_t i = 0; i < members.size(); ++i) bytes.push_back(0x08);
    return Cat({bytes, Le32(2)});
}

std::vector<std::uint8_t> AchievementsByReferenceWriter() {
    return FromBase64(kAchievementsByReferenceWriter);
}
std::vector<std::uint8_t> GameStateByReferenceWriter() {
    return FromBase64(kGameStateByReferenceWriter);
}

// The braces fill the structs by position: a tier is needed value, progress, reward taken,
// unlocked, and an entry is tiers, kind, completed. Reordering the fields of Tier or Achievement
// would change these values without a compile error where the types still fit. Fields not set here
// keep their defaults, so hookNumber and offlineNumber are 1.
AchievementsFixture ReferenceAchievements() {
    AchievementsFixture record;
    record.entries = {
        {{{5, 5, true, true}, {10, 7, false, false}, {20, 0, false, false}},
         PropertyKind::ImproveFishingLine,
         false},
        {{{100, 0, false, false}, {500, 0, false, false}}, PropertyKind::ReachTheDepth, false},
        {{{1, 0, false, false}}, PropertyKind::CatchFirstRareFish, false},
    };
    record.fishingLineNumber = 8;
    return record;
}

// Works from the inside out: the tiers of an entry, the entry, the list of entries, then the root.
// Three ways of storing a child occur: tiers lie inline in their array, each entry is an object of
// its own reached through a reference, and the list is a separate object that the root refers to.
Graph BuildAchievements(const AchievementsFixture& record) {
    Graph graph;
    std::vector<Value> entries;
    for (const Achievement& achievement : record.entries) {
        std::vector<Value> tiers;
        for (const Tier& tier : achievement.tiers) {
            ClassObject data(kTierType.ClassName(), kTierType.Library());
            data.AddInt32("NeededValue", tier.neededValue)
                .AddInt32("Progress", tier.progress)
                .AddBool("PickUpTheReward", tier.pickUpTheReward)
                .AddBool("Unlocked", tier.unlocked);
            // An inline value is part of the array item itself, so a tier gets no reference of its
            // own and cannot be shared between entries.
            tiers.push_back(Value::Inline(std::move(data)));
        }
        ClassObject entry(kEntryType.ClassName(), kEntryType.Library());
        // The array is added even when the entry has no tiers, so the member then refers to an
        // empty array and is not null.
        entry.AddReference("NumberOfUpdates", graph, graph.AddArray(kTierType, std::move(tiers)))
            .AddEnum("PropertyType", kPropertyType, static_cast<std::int32_t>(achievement.propertyType))
            .AddBool("AchievementCompleted", achievement.completed);
        entries.push_back(Value::Reference(graph.Add(std::move(entry))));
    }
    const ObjectRef list = graph.AddList(kEntryType, std::move(entries));
    ClassObject root("AchievementData", std::string(kLibrary));
    // The member names are the keys that ReadAchievements looks up, so spellings such as "Increse"
    // have to stay as they are.
    root.AddReference("AchievementDataProp", graph, list)
        .AddBool("AchievementWindowViewed", record.windowViewed)
        .AddBool("AllachievementComplete", record.allComplete)
        .AddInt32("ImproveFishingLineIncreseNumber", record.fishingLineNumber)
        .AddInt32("ImproveHookIncreseNumber", record.hookNumber)
        .AddInt32("ImproveOffline", record.offlineNumber);
    graph.SetRoot(graph.Add(std::move(root)));
    return graph;
}

// Mirrors BuildAchievements: the outer callback handles one entry and the inner one handles each
// tier of that entry. Members are found by name, so the order of the reads need not follow the
// order in which they were added.
Result<AchievementsFixture> ReadAchievements(const Graph& graph) {
    AchievementsFixture record;
    ObjectReader root = ObjectReader::Root(graph, "AchievementData");
    root.ReadEach("AchievementDataProp", kEntryType.ClassName(), [&](ObjectReader& entry) {
        Achievement achievement;
        entry.ReadEach("NumberOfUpdates", kTierType.ClassName(), [&](ObjectReader& data) {
            // Declared inside the callback, so each tier starts from the defaults and nothing
            // carries over from the one before.
            Tier tier;
            data.Read("NeededValue", tier.neededValue)
                .Read("Progress", tier.progress)
                .Read("PickUpTheReward", tier.pickUpTheReward)
                .Read("Unlocked", tier.unlocked);
            achievement.tiers.push_back(tier);
        });
        entry.Read("PropertyType", achievement.propertyType)
            .Read("AchievementCompleted", achievement.completed);
        record.entries.push_back(std::move(achievement));
    });
    root.Read("AchievementWindowViewed", record.windowViewed)
        .Read("AllachievementComplete", record.allComplete)
        .Read("ImproveFishingLineIncreseNumber", record.fishingLineNumber)
        .Read("ImproveHookIncreseNumber", record.hookNumber)
        .Read("ImproveOffline", record.offlineNumber);
    // The single reads are not checked one by one; the reader's status is asked once, after the
    // last of them. On an error the partly filled record is dropped and only the error is
    // returned.
    if (Result<void> status = root.Status(); !status) return status.Error();
    return record;
}

// Sets just the fields that differ from the defaults in GameStateFixture. Changing a default
// there, such as 300 for adDisplayBorder, therefore changes this expected record too, while the
// embedded stream stays the same.
GameStateFixture ReferenceGameState() {
    GameStateFixture record;
    record.money = 1234.5;
    record.accelerationTop = 1.3f;
    record.currentMoneyPerSec = 2.5f;
    record.tutorial = false;
    record.currentMaxProfit = 18000.0;
    record.isTheRareFishViewed = true;
    record.regularId = {1, 4, 2};
    record.rareId = {9};
    record.regularFishNotViewed = {4};
    return record;
}

// A new field has to be added in three places: the fixture struct, this chain and the one in
// ReadGameState. If it is missing from both chains, it keeps its default on reading, and the
// comparison notices that only in a test that sets another value.
Graph BuildGameState(const GameStateFixture& r) {
    Graph graph;
    ClassObject root("GameDataScript", std::string(kLibrary));
    // Every call adds a list object of its own to the graph and returns its reference. An empty
    // vector is passed on as well, so such a member refers to an empty list instead of being null.
    const auto list = [&graph](const std::vector<std::int32_t>& values) {
        return graph.AddInt32List(values);
    };
    root.AddDouble("money", r.money)
        .AddInt32("currDepthDefault", r.currDepthDefault)
        .AddInt32("currentSection", r.currentSection)
        .AddInt32("stepForDepth", r.stepForDepth)
        .AddInt32("availableNumberOfFish", r.availableNumberOfFish)
        .AddInt32("totalSpawnSections", r.totalSpawnSections)
        .AddInt32("currHookQuantityDefault", r.currHookQuantityDefault)
        .AddFloat("accelerationTop", r.accelerationTop)
        .AddFloat("accelerationBottom", r.accelerationBottom)
        .AddFloat("requiredDistance", r.requiredDistance)
        .AddInt32("fishingLineState", r.fishingLineState)
        .AddBool("fishingLineProductsBuyed", r.fishingLineProductsBuyed)
        .AddInt32("hookState", r.hookState)
        .AddBool("hookProductsBuyed", r.hookProductsBuyed)
        .AddInt32("offlineEarningState", r.offlineEarningState)
        .AddBool("offlineProductsBuyed", r.offlineProductsBuyed)
        .AddFloat("currentMoneyPerSec", r.currentMoneyPerSec)
        .AddReference("museumsRegular", graph, list(r.museumsRegular))
        .AddReference("RegularFishNotViewed", graph, list(r.regularFishNotViewed))
        .AddReference("RareFishNotViewed", graph, list(r.rareFishNotViewed))
        .AddReference("RubbishNotViewed", graph, list(r.rubbishNotViewed))
        .AddInt32("EveryNTimesonStart", r.everyNTimesOnStart)
        .AddInt32("EveryThreeThrows", r.everyThreeThrows)
        .AddInt32("EveryFiveThrows", r.everyFiveThrows)
        .AddBool("EveryNTimesonStartIsDone", r.everyNTimesOnStartIsDone)
        .AddInt32("AdDisplayBorder", r.adDisplayBorder)
        .AddBool("DisableAllAds", r.disableAllAds)
        .AddInt32("TotalBonusForAGoodBuy", r.totalBonusForAGoodBuy)
        .AddDouble("MoreProfit20", r.moreProfit20)
        .AddDouble("MoreProfit50", r.moreProfit50)
        .AddInt32("LastBuyIndex", r.lastBuyIndex)
        .AddInt32("HookSkin", r.hookSkin)
        .AddBool("Tutorial", r.tutorial)
        .AddInt32("IdentifierForPush", r.identifierForPush)
        .AddDouble("CurrentMaxProfit", r.currentMaxProfit)
        .AddBool("PushInitialize", r.pushInitialize)
        .AddReference("RegularId", graph, list(r.regularId))
        .AddReference("RareId", graph, list(r.rareId))
        .AddReference("RubbishId", graph, list(r.rubbishId))
        .AddBool("IsTheRegularFishViewed", r.isTheRegularFishViewed)
        .AddBool("IsTheRareFishViewed", r.isTheRareFishViewed)
        .AddBool("IsTheRubbishFishViewed", r.isTheRubbishFishViewed)
        .AddBool("RepeatAlertAnimationInHomes", r.repeatAlertAnimationInHomes);
    // The root is moved into the graph only after its members are complete, and the reference
    // returned by Add is what marks it as the starting point for readers.
    graph.SetRoot(graph.Add(std::move(root)));
    return graph;
}

// The type of each target field tells Read what to expect, so a field must have the type the
// builder wrote: double for "money", float for "accelerationTop", a vector of 32-bit integers for
// the lists.
Result<GameStateFixture> ReadGameState(const Graph& graph) {
    GameStateFixture r;
    ObjectReader root = ObjectReader::Root(graph, "GameDataScript");
    root.Read("money", r.money)
        .Read("currDepthDefault", r.currDepthDefault)
        .Read("currentSection", r.currentSection)
        .Read("stepForDepth", r.stepForDepth)
        .Read("availableNumberOfFish", r.availableNumberOfFish)
        .Read("totalSpawnSections", r.totalSpawnSections)
        .Read("currHookQuantityDefault", r.currHookQuantityDefault)
        .Read("accelerationTop", r.accelerationTop)
        .Read("accelerationBottom", r.accelerationBottom)
        .Read("requiredDistance", r.requiredDistance)
        .Read("fishingLineState", r.fishingLineState)
        .Read("fishingLineProductsBuyed", r.fishingLineProductsBuyed)
        .Read("hookState", r.hookState)
        .Read("hookProductsBuyed", r.hookProductsBuyed)
        .Read("offlineEarningState", r.offlineEarningState)
        .Read("offlineProductsBuyed", r.offlineProductsBuyed)
        .Read("currentMoneyPerSec", r.currentMoneyPerSec)
        .Read("museumsRegular", r.museumsRegular)
        .Read("RegularFishNotViewed", r.regularFishNotViewed)
        .Read("RareFishNotViewed", r.rareFishNotViewed)
        .Read("RubbishNotViewed", r.rubbishNotViewed)
        .Read("EveryNTimesonStart", r.everyNTimesOnStart)
        .Read("EveryThreeThrows", r.everyThreeThrows)
        .Read("EveryFiveThrows", r.everyFiveThrows)
        .Read("EveryNTimesonStartIsDone", r.everyNTimesOnStartIsDone)
        .Read("AdDisplayBorder", r.adDisplayBorder)
        .Read("DisableAllAds", r.disableAllAds)
        .Read("TotalBonusForAGoodBuy", r.totalBonusForAGoodBuy)
        .Read("MoreProfit20", r.moreProfit20)
        .Read("MoreProfit50", r.moreProfit50)
        .Read("LastBuyIndex", r.lastBuyIndex)
        .Read("HookSkin", r.hookSkin)
        .Read("Tutorial", r.tutorial)
        .Read("IdentifierForPush", r.identifierForPush)
        .Read("CurrentMaxProfit", r.currentMaxProfit)
        .Read("PushInitialize", r.pushInitialize)
        .Read("RegularId", r.regularId)
        .Read("RareId", r.rareId)
        .Read("RubbishId", r.rubbishId)
        .Read("IsTheRegularFishViewed", r.isTheRegularFishViewed)
        .Read("IsTheRareFishViewed", r.isTheRareFishViewed)
        .Read("IsTheRubbishFishViewed", r.isTheRubbishFishViewed)
        .Read("RepeatAlertAnimationInHomes", r.repeatAlertAnimationInHomes);
    // As in ReadAchievements, one check after the whole chain covers the reads, and no half-filled
    // fixture is handed out.
    if (Result<void> status = root.Status(); !status) return status.Error();
    return r;
}

Graph BuildSmallRecord() {
    Graph graph;
    ClassObject sample("Sample", "Game");
    // The values are chosen to be told apart easily: -1.5f is exact in binary while 0.1 is not, so
    // the latter needs all its bits kept. The null member must name its class explicitly, since a
    // null has no object to take the type from.
    sample.AddInt32("level", 7)
        .AddFloat("speed", -1.5f)
        .AddDouble("ratio", 0.1)
        .AddBool("active", true)
        .AddString("name", "Bob")
        .AddNull("extra", MemberType::Class("Sample+Extra", "Game"))
        .AddReference("ids", graph, graph.AddInt32List(std::vector<std::int32_t>{3, 5}));
    graph.SetRoot(graph.Add(std::move(sample)));
    return graph;
}

// The tests address this graph by member name and by item index, so renaming a member or moving an
// item in the arrays means changing them as well.
Graph BuildAllKinds() {
    using engine::nrbf::ArrayObject;
    using engine::nrbf::BinaryArrayType;
    using engine::nrbf::Primitive;
    using engine::nrbf::PrimitiveType;
    const std::string library(kLibrary);
    Graph graph;

    ClassObject primitives("Kinds+Primitives", library);
    // FromBits fixes the stored pattern, which a typed value could not always express. 0x80 as a
    // signed byte is -128, and 0x8001 as Int16 is -32767. A TimeSpan counts units of 100
    // nanoseconds, so 36'000'000'000 is one hour. A DateTime keeps its kind in the top two bits,
    // and the 1 placed at bit 62 means UTC; the ticks fill the lower 62 bits.
    primitives
        .AddPrimitive("b", Primitive::FromBits(PrimitiveType::Boolean, 0x02))  // non-zero reads as true
        .AddPrimitive("u8", Primitive::FromBits(PrimitiveType::Byte, 0xFE))
        .AddPrimitive("i8", Primitive::FromBits(PrimitiveType::SByte, 0x80))
        .AddPrimitive("i16", Primitive::FromBits(PrimitiveType::Int16, 0x8001))
        .AddPrimitive("u16", Primitive::FromBits(PrimitiveType::UInt16, 0xFFFF))
        .AddPrimitive("u32", Primitive::FromBits(PrimitiveType::UInt32, 0xFFFFFFFF))
        .AddPrimitive("i64", Primitive::Int64(-9'000'000'000'000'000'000))
        .AddPrimitive("u64", Primitive::FromBits(PrimitiveType::UInt64, 0xFFFF'FFFF'FFFF'FFFF))
        .AddPrimitive("span", Primitive::FromBits(PrimitiveType::TimeSpan, 36'000'000'000))
        .AddPrimitive("date", Primitive::FromBits(PrimitiveType::DateTime,
                                                  (std::uint64_t{1} << 62) | 637'000'000'000'000'000))
        .AddPrimitive("nan", Primitive::FromBits(PrimitiveType::Double, 0x7FF8'0000'0000'1234))
        .AddPrimitive("negativeZero", Primitive::Float(-0.0f));

    // One Value is copied into the object array, the string array and the root member "again". The
    // round-trip test expects all three to lead to a single string object, so creating the text
    // anew in each place would defeat it.
    const Value sharedText = Value::String("shared text");
    // The format has separate records for a run of nulls, so three in a row are placed here, while
    // the string array below has a single one. Numbers and the inline class sit directly in slots
    // whose declared type is object. The class is copied, not moved, because the root uses it
    // again.
    std::vector<Value> objects = {Value::Of(Primitive::Int32(-7)),
                                  sharedText,
                                  Value::Null(),
                                  Value::Null(),
                                  Value::Null(),
                                  Value::Of(Primitive::Double(2.5)),
                                  Value::Inline(primitives)};
    const ObjectRef objectArray = graph.AddArray(MemberType::Object(), std::move(objects));
    // The empty string at the end is a string object with no characters and must stay distinct
    // from the null at index 1.
    std::vector<Value> texts = {Value::String("a"), Value::Null(), sharedText, Value::String("")};
    const ObjectRef stringArray = graph.AddArray(MemberType::String(), std::move(texts));

    // Six values fill the 2 by 3 array, matching the product of its lengths. With the last index
    // running fastest, the rows are 0, 11, 22 and 33, 44, 55.
    std::vector<Value> grid;
    for (std::int32_t i = 0; i < 6; ++i) grid.push_back(Value::Int32(i * 11));
    const ObjectRef rectangular = graph.Add(
        ArrayObject(BinaryArrayType::Rectangular, MemberType::Int32(), {2, 3}, {}, std::move(grid)));
    // Two items with a lower bound of 5, so the valid indexes are 5 and 6 rather than 0 and 1.
    const ObjectRef offset = graph.Add(ArrayObject(BinaryArrayType::SingleOffset, MemberType::Double(), {2},
                                                   {5}, {Value::Double(-1.0), Value::Double(1e300)}));
    const std::vector<std::int32_t> row = {1, 2, 3};
    // The three slots hold a filled row, a null and an empty row, since a missing row and a row of
    // length zero are different things. The row arrays are added to the graph while the arguments
    // are evaluated, before the outer array is.
    const ObjectRef jagged = graph.Add(
        ArrayObject(BinaryArrayType::Jagged, MemberType::PrimitiveArrayOf(PrimitiveType::Int32), {3}, {},
                    {Value::Reference(graph.AddInt32Array(row)), Value::Null(),
                     Value::Reference(graph.AddInt32Array(std::vector<std::int32_t>{}))}));

    // A cycle cannot be built in one pass, because each node would need the reference of the
    // other. The first node therefore starts with a null "next" that already declares the node
    // class, and is patched once the second node exists.
    ClassObject node("Kinds+Node", library);
    node.AddInt32("index", 1).AddNull("next", MemberType::Class("Kinds+Node", library));
    const ObjectRef first = graph.Add(std::move(node));
    ClassObject second("Kinds+Node", library);
    second.AddInt32("index", 2).AddReference("next", graph, first);
    const ObjectRef secondRef = graph.Add(std::move(second));
    // Value 1 is "next", the second member added to the node; "index" is value 0. A member
    // inserted before "next" would make this line overwrite the wrong one.
    graph.MutableClass(first)->MutableValueAt(1) = Value::Reference(secondRef);

    // The "title" text is a string of its own, which gives the sharing test something to tell
    // apart from "again". "boxed" puts a 64-bit number into a member declared as object, and
    // "ring" and "sameRing" take the same reference.
    ClassObject root("Kinds", library);
    root.AddString("title", "every kind")
        .Add("again", MemberType::String(), sharedText)
        .Add("boxed", MemberType::Object(), Value::Of(Primitive::Int64(42)))
        .AddReference("objects", graph, objectArray)
        .AddReference("texts", graph, stringArray)
        .AddReference("grid", graph, rectangular)
        .AddReference("offset", graph, offset)
        .AddReference("jagged", graph, jagged)
        .AddReference("ring", graph, first)
        .AddReference("sameRing", graph, first)
        .AddInline("primitives", primitives)
        .AddNull("nothing", MemberType::ObjectArray());
    graph.SetRoot(graph.Add(std::move(root)));
    return graph;
}

}  // namespace nrbf_test
