/*
 * Turns the text of the scene file into a SceneConfig, bounding its numbers by a table of ranges.
 * The table is written per object, flattened once into dotted key paths, and given to the root
 * reader and to the population parser. Parse walks the top-level objects and passes child readers
 * to the helpers, which read the keys into the config and then finish the reader. Two sections
 * take another way: the constants go to ConstantsManager instead of the result, and the population
 * is parsed by PopulationBuilder from the raw JSON.
 */
#include "game/scene/SceneConfig.h"

#include "engine/core/Log.h"
#include "engine/io/JsonReader.h"
#include "game/core/ConstantsManager.h"

namespace game {
namespace {

using engine::NumberRange;

// The ranges that recur. Positions and sizes in world units; speeds must be positive, or a run would
// never end.
constexpr NumberRange kFraction{0.0, 1.0};
// Wide enough for any sensible scene while still stopping a mistyped exponent.
constexpr NumberRange kWorldPosition{-100'000.0, 100'000.0};
// The lower bound is above zero, so a size can't collapse to nothing or turn negative.
constexpr NumberRange kWorldSize{0.001, 1000.0};
// Negative values are allowed, since a negative scale mirrors an object.
constexpr NumberRange kScale{-100.0, 100.0};
constexpr NumberRange kSpeed{0.001, 1000.0};
// Zero is allowed and means no wait; the upper end is ten minutes.
constexpr NumberRange kSeconds{0.0, 600.0};

// One number key with its range. The name is only the last part of the path; BuildRanges puts the
// object's path in front of it.
struct Key {
    const char* name;
    NumberRange range;
};
/// The keys of one object: a group that several objects of the file share, or one object's own.
using Group = std::vector<Key>;

// The span of a signed 16-bit integer.
constexpr NumberRange kOrder{-32768.0, 32767.0};
// Matches the numbers that ReadPlaced reads. This group and the two below are copied into kObjects
// during static initialisation, which runs from top to bottom within a source file, so they must
// stay above that table.
const Group kPlaced = {{"position", kWorldPosition}, {"scale", kScale}, {"order", kOrder}};
// Matches the numbers of ReadPicture. The parallax key is bounded for every picture, although only
// those read with `parallax` set make use of it.
const Group kPicture = {{"position", kWorldPosition},
                        {"size", kWorldSize},
                        {"ParallaxKoefBottom", {-10.0, 10.0}},
                        {"order", kOrder}};
// Shared by the base template and the three that are specific to a kind of fish, so a limit
// changed here applies to all four.
const Group kFishTemplate = {{"capsuleSize", kWorldSize},
                             {"layoutSize", kWorldSize},
                             {"mass", {0.001, 1'000'000.0}},
                             {"gravityScale", {-100.0, 100.0}},
                             {"sortingOrder", kOrder},
                             {"position", kWorldPosition},
                             {"scale", kScale}};

/// Every number of scene.json by the path of the object that holds it; a key added to the file gets
/// its line here.
const std::vector<std::pair<const char*, Group>> kObjects = {
    {"projectSettings", {{"vSyncCount", {0.0, 4.0}}, {"targetFrameRate", {1.0, 1000.0}}}},
    {"physics", {{"fixedStep", {0.001, 0.1}}}},
    {"camera", {{"orthographicSize", {0.5, 100.0}}, {"position", kWorldPosition}}},
    {"gameControl", {{"Offset", {0.0, 10.0}}}},
    {"sortingLayers", {{"backdrop", kOrder}, {"line", kOrder}, {"boat", kOrder}}},
    {"backdrop", {{"bandWidth", kWorldSize}}},
    {"backdrop.sky", {{"top", kWorldPosition}, {"bottom", kWorldPosition}, {"order", kOrder}}},
    {"run.rod",
     {{"SpeedOfTheThrowDown", kSpeed},
      {"SpeedOfTheDrift", kSpeed},
      {"SpeedOfTheThrowUp", kSpeed},
      {"RequiredDistanceTop", {0.0, 1000.0}},
      {"LengthOfTheLine", {0.0, 1000.0}},
      {"TopPointSpeed", kSpeed},
      {"lineTop", kWorldPosition},
      {"lineBottom", kWorldPosition},
      {"lineWidth", {0.001, 10.0}}}},
    {"run.hook",
     {{"position", kWorldPosition},
      {"size", kWorldSize},
      {"trigger", kWorldSize},
      {"boxOffset", kWorldPosition},
      {"order", kOrder}}},
    {"run.fisherman", kPlaced},
    {"run.bobber", kPlaced},
    {"run.swipe", {{"SpeedTouch", kSpeed}}},
    {"run.swipeTip", {{"position", kWorldPosition}, {"size", kWorldSize}, {"order", kOrder}}},
    {"run.audio", {{"channels", {1.0, 64.0}}}},
    {"run.hookEffects",
     {{"capacity", {0.0, 10'000.0}},
      {"rate", {0.0, 10'000.0}},
      {"commonRate", {0.0, 10'000.0}},
      {"spread", {0.0, 360.0}},
      {"emitRadius", {0.0, 100.0}},
      {"lifetime", {0.01, 100.0}},
      {"speed", {0.0, 1000.0}},
      {"startSize", {0.0, 100.0}},
      {"endSize", {0.0, 100.0}},
      {"downDirection", {-360.0, 360.0}},
      {"upDirection", {-360.0, 360.0}},
      {"commonDirection", {-360.0, 360.0}}}},
    {"population.spawner",
     {{"position", kWorldPosition},
      {"Row", {1.0, 100.0}},
      {"MaxRareFish", {0.0, 2.0}},
      {"OffsetFromCanvas", {-10'000.0, 10'000.0}}}},
    {"population.sectionTemplate",
     {{"size", kWorldSize}, {"pivot", kFraction}, {"localPosition", kWorldPosition}}},
    {"population.offsetBorder", {{"height", {0.0, 1000.0}}}},
    {"population.templates.base", kFishTemplate},
    {"population.templates.regular", kFishTemplate},
    {"population.templates.rare", kFishTemplate},
    {"population.templates.rubbish", kFishTemplate},
    // More fish than this in one section is a typo, and would only cost memory and frame time.
    {"population.regular[]", {{"FishSpeed", {0.0, 100.0}}, {"FishSize", {0.0, 256.0}}}},
    {"population.rare[]", {{"FishSpeed", {0.0, 100.0}}}},
    {"population.rubbish[]", {{"FishSpeed", {0.0, 100.0}}, {"ProfitPerCatch", {0.0, 1e12}}}},
    {"dressing",
     {{"waterDepth", {1.0, 100'000.0}},
      {"waterBands", {1.0, 1000.0}},
      {"waterOrder", kOrder},
      {"waterOverlap", {0.0, 10.0}}}},
    {"dressing.sky", kPicture},
    {"dressing.hills", kPicture},
    {"dressing.light", kPicture},
    {"dressing.surface", kPicture},
    {"dressing.shoreLeft", kPicture},
    {"dressing.shoreRight", kPicture},
    {"dressing.bottom", kPicture},
    {"dressing.frogs[]", kPlaced},
    {"dressing.seaweed",
     {{"size", kWorldSize},
      {"spacing", {0.05, 1000.0}},
      {"first", kWorldPosition},
      {"count", {0.0, 1000.0}},
      {"order", kOrder}}},
    {"ads", {{"loadDelay", kSeconds}, {"fillRate", kFraction}, {"countdown", kSeconds}}},
    // Importance as phones number it: 0 (never shown) to 5.
    {"reminder", {{"importance", {0.0, 5.0}}}},
};

// Joins object path and key name with a dot: "run.rod" and "lineWidth" give "run.rod.lineWidth"
// with the range 0.001 to 10. List elements share one entry through the "[]" in their path, as in
// "population.regular[].FishSize", so the limit doesn't depend on the index.
engine::JsonReader::Ranges BuildRanges() {
    engine::JsonReader::Ranges ranges;
    for (const auto& [object, keys] : kObjects)
        for (const Key& key : keys) ranges.emplace(std::string(object) + "." + key.name, key.range);
    return ranges;
}

// Takes the reader by value and finishes it, so a caller can pass a child directly and has nothing
// left to close.
void ReadBand(engine::JsonReader reader, SceneConfig::Band& band) {
    reader.Read("color", band.color);
    reader.Read("top", band.top);
    reader.Read("bottom", band.bottom);
    reader.Read("order", band.order);
    reader.Finish();
}

/// Leaves the reader open: some placed objects have keys of their own.
void ReadPlaced(engine::JsonReader& reader, SceneConfig::Placed& placed) {
    reader.Read("position", placed.position);
    reader.Read("scale", placed.scale);
    reader.Read("dataFile", placed.dataFile);
    reader.Read("order", placed.order);
}

// Rod, hook, swipe and audio values land directly in Run, while the fisherman, bobber, swipe tip
// and bubbles have structs of their own. Each child is finished before the next is opened, and
// `run` itself comes last, once all its children have been asked for.
void ReadRun(engine::JsonReader run, SceneConfig::Run& config) {
    engine::JsonReader rod = run.Child("rod");
    rod.Read("SpeedOfTheThrowDown", config.SpeedOfTheThrowDown);
    rod.Read("SpeedOfTheDrift", config.SpeedOfTheDrift);
    rod.Read("SpeedOfTheThrowUp", config.SpeedOfTheThrowUp);
    rod.Read("RequiredDistanceTop", config.RequiredDistanceTop);
    rod.Read("LengthOfTheLine", config.LengthOfTheLine);
    rod.Read("TopPointSpeed", config.TopPointSpeed);
    rod.Read("lineTop", config.lineTop);
    rod.Read("lineBottom", config.lineBottom);
    rod.Read("lineWidth", config.lineWidth);
    rod.Read("lineColor", config.lineColor);
    rod.Finish();
    engine::JsonReader hook = run.Child("hook");
    hook.Read("position", config.hookPosition);
    hook.Read("size", config.hookSize);
    hook.Read("trigger", config.hookTrigger);
    hook.Read("pictures", config.hookPictures);
    hook.Read("boxOffset", config.boxOffset);
    hook.Read("order", config.hookOrder);
    hook.Finish();
    engine::JsonReader fisherman = run.Child("fisherman");
    ReadPlaced(fisherman, config.fisherman);
    fisherman.Finish();
    engine::JsonReader bobber = run.Child("bobber");
    ReadPlaced(bobber, config.bobber);
    // The bobber's own key, read between ReadPlaced and Finish; this is why ReadPlaced leaves the
    // reader open.
    bobber.Read("animation", config.bobberAnimation);
    bobber.Finish();
    engine::JsonReader swipe = run.Child("swipe");
    swipe.Read("SpeedTouch", config.SpeedTouch);
    swipe.Finish();
    engine::JsonReader tip = run.Child("swipeTip");
    tip.Read("position", config.swipeTip.position);
    tip.Read("size", config.swipeTip.size);
    tip.Read("order", config.swipeTip.order);
    tip.Finish();
    engine::JsonReader effects = run.Child("hookEffects");
    // Only a short name for the nested struct; the reads below write into `config`.
    SceneConfig::HookEffects& bubbles = config.hookEffects;
    effects.Read("capacity", bubbles.capacity);
    effects.Read("rate", bubbles.rate);
    effects.Read("commonRate", bubbles.commonRate);
    effects.Read("spread", bubbles.spread);
    effects.Read("emitRadius", bubbles.emitRadius);
    effects.Read("lifetime", bubbles.lifetime);
    effects.Read("speed", bubbles.speed);
    effects.Read("startSize", bubbles.startSize);
    effects.Read("endSize", bubbles.endSize);
    effects.Read("downColor", bubbles.downColor);
    effects.Read("upColor", bubbles.upColor);
    effects.Read("commonColor", bubbles.commonColor);
    effects.Read("downDirection", bubbles.downDirection);
    effects.Read("upDirection", bubbles.upDirection);
    effects.Read("commonDirection", bubbles.commonDirection);
    effects.Finish();
    engine::JsonReader audio = run.Child("audio");
    audio.Read("channels", config.audioChannels);
    audio.Read("sounds", config.sounds);
    audio.Finish();
    run.Finish();
}

// With `parallax` false the coefficient isn't asked for, so the picture keeps its default even
// when the file gives one.
void ReadPicture(engine::JsonReader reader, SceneConfig::Picture& picture, bool parallax) {
    reader.Read("image", picture.image);
    reader.Read("position", picture.position);
    reader.Read("size", picture.size);
    if (parallax) reader.Read("ParallaxKoefBottom", picture.ParallaxKoefBottom);
    reader.Read("order", picture.order);
    reader.Finish();
}

// Fills the water values, the fixed pictures, the frogs and the seaweed. Only the hills and the
// light are read with parallax. A new picture needs a line here and an entry in kObjects, or its
// numbers go unbounded.
void ReadDressing(engine::JsonReader reader, SceneConfig::Dressing& dressing) {
    reader.Read("waterTop", dressing.waterTop);
    reader.Read("waterBottom", dressing.waterBottom);
    reader.Read("waterDepth", dressing.waterDepth);
    reader.Read("waterBands", dressing.waterBands);
    reader.Read("waterOrder", dressing.waterOrder);
    reader.Read("waterOverlap", dressing.waterOverlap);
    ReadPicture(reader.Child("sky"), dressing.sky, false);
    ReadPicture(reader.Child("hills"), dressing.hills, true);
    ReadPicture(reader.Child("light"), dressing.light, true);
    ReadPicture(reader.Child("surface"), dressing.surface, false);
    ReadPicture(reader.Child("shoreLeft"), dressing.shoreLeft, false);
    ReadPicture(reader.Child("shoreRight"), dressing.shoreRight, false);
    ReadPicture(reader.Child("bottom"), dressing.bottom, false);
    // The list from the file replaces the built-in one instead of adding to it; two frogs in the
    // file give exactly two, whatever the defaults held.
    dressing.frogs.clear();
    for (engine::JsonReader& frog : reader.Items("frogs")) {
        // The new element is filled through the reference from emplace_back before the next one is
        // added, as growing the vector may move its elements and leave older references dangling.
        ReadPlaced(frog, dressing.frogs.emplace_back());
        frog.Finish();
    }
    // The seaweed has no struct of its own; its keys go to the prefixed fields of Dressing.
    engine::JsonReader seaweed = reader.Child("seaweed");
    seaweed.Read("images", dressing.seaweedImages);
    seaweed.Read("size", dressing.seaweedSize);
    seaweed.Read("spacing", dressing.seaweedSpacing);
    seaweed.Read("first", dressing.seaweedFirst);
    seaweed.Read("count", dressing.seaweedCount);
    seaweed.Read("order", dressing.seaweedOrder);
    seaweed.Finish();
    reader.Finish();
}

// The fill rate is held to 0 to 1, and both times to 0 to 600 seconds, by the "ads" entry of
// kObjects.
void ReadAds(engine::JsonReader reader, SceneConfig::Ads& ads) {
    reader.Read("loadDelay", ads.loadDelay);
    reader.Read("fillRate", ads.fillRate);
    reader.Read("countdown", ads.countdown);
    reader.Finish();
}

// Importance is the only number here, so it is the only key of this object with a range; the
// channel texts have none.
void ReadReminder(engine::JsonReader reader, SceneConfig::Reminder& reminder) {
    reader.Read("channelId", reminder.channelId);
    reader.Read("channelTitle", reminder.channelTitle);
    reader.Read("channelDescription", reminder.channelDescription);
    reader.Read("importance", reminder.importance);
    reader.Finish();
}

}  // namespace

// Starts from the defaults, so a caller gets a usable config even when the text can't be parsed.
// Apart from the result, it also sets the constants in ConstantsManager, so parsing another text
// configures those again.
SceneConfig SceneConfig::Parse(const std::string& text, const std::string& sourceName) {
    SceneConfig config;
    // With exceptions turned off, malformed text yields a discarded value instead of throwing.
    // That value is not an object, so the check below catches it together with valid JSON of the
    // wrong kind, such as an array.
    const nlohmann::json document = nlohmann::json::parse(text, nullptr, false);
    if (!document.is_object()) {
        engine::Log::Error(sourceName + ": not a JSON object, using the built-in scene values");
        // Leaves before ConstantsManager is configured, so the constants stay as they were.
        return config;
    }
    // The source name goes along to identify the file. The address of the ranges stays valid for
    // the rest of the program, because they live in a function's static variable.
    engine::JsonReader root(document, sourceName, &Ranges());
    {
        engine::JsonReader dataManager = root.Child("dataManager");
        dataManager.Read("DeleteData", config.deleteData);
        dataManager.Finish();
        engine::JsonReader projectSettings = root.Child("projectSettings");
        projectSettings.Read("vSyncCount", config.vSyncCount);
        projectSettings.Read("targetFrameRate", config.targetFrameRate);
        projectSettings.Finish();
    }
    // The constants are kept class-wide, not in `config`; code that depends on them has to run
    // after Parse.
    ConstantsManager::Configure(root.Child("constants"));
    {
        engine::JsonReader physics = root.Child("physics");
        physics.Read("fixedStep", config.fixedStep);
        physics.Finish();
    }
    {
        engine::JsonReader camera = root.Child("camera");
        camera.Read("orthographicSize", config.cameraSize);
        camera.Read("position", config.cameraPosition);
        camera.Finish();
    }
    {
        engine::JsonReader screen = root.Child("gameControl");
        screen.Read("Offset", config.screenOffset);
        screen.Finish();
    }
    {
        engine::JsonReader layers = root.Child("sortingLayers");
        layers.Read("backdrop", config.layers.backdrop);
        layers.Read("line", config.layers.line);
        layers.Read("boat", config.layers.boat);
        layers.Finish();
        engine::JsonReader backdrop = root.Child("backdrop");
        // The sky band is a child of the backdrop, so it is read before the backdrop's own reader
        // is finished.
        ReadBand(backdrop.Child("sky"), config.sky);
        backdrop.Read("bandWidth", config.bandWidth);
        backdrop.Finish();
    }
    ReadRun(root.Child("run"), config.run);
    ReadAds(root.Child("ads"), config.ads);
    ReadReminder(root.Child("reminder"), config.reminder);
    ReadDressing(root.Child("dressing"), config.dressing);
    // The connectivity check reads its own settings, so its keys are defined there and not here.
    config.connectivity = CheckInternetConnection::ReadConfig(root.Child("connectivity"));
    (void)root.Child("population");  // marks the key as read; its lists are parsed below
    // A missing section is passed as JSON null, which leaves the population at its defaults. The
    // conditional yields a temporary that lives only until the call returns, so the parsed config
    // must not refer back to it. The path with the source name is for log lines; the ranges are
    // looked up under plain "population".
    config.population = PopulationBuilder::Config::Parse(
        document.contains("population") ? document.at("population") : nlohmann::json(),
        sourceName + ".population", &Ranges());
    // Has to follow the last request for a top-level key, including the one for "population"
    // above, because the reader keeps track of which keys were read.
    root.Finish();
    return config;
}

// Built on the first call and shared by all later ones. The table kObjects must be initialised by
// then, so don't call this from a static initialiser in another source file.
const engine::JsonReader::Ranges& SceneConfig::Ranges() {
    static const engine::JsonReader::Ranges ranges = BuildRanges();
    return ranges;
}

}  // namespace game
