/*
 * Turns the population section of the configuration into the fish spawner with its templates,
 * sections and pools. Config::Parse reads the section, and where it or a list is missing it warns
 * and goes on with defaults or no entries. Build then creates the objects from the parsed values,
 * MakeEntry turning each entry into a shared FishDataScript for the pools. The spawner's object
 * stays inactive until its references are set and its pools filled, and is activated as the last
 * step.
 */
#include "game/scene/PopulationBuilder.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/io/JsonReader.h"
#include "game/population/FishDataScript.h"
#include "game/population/GenerateFishControl.h"
#include "game/population/GenerateSections.h"
#include "game/population/LayoutRect.h"

#include <algorithm>
#include <array>
#include <memory>
#include <string_view>

namespace game {
namespace {

// These names have to match what FishTypeFromName accepts: ReadEntries takes one as the default
// Type and checks the parsed result against the list's kind, so a mismatch would bring a warning
// for entries that are correct.
const char* KindName(FishType kind) {
    switch (kind) {
        case FishType::TypeRegular:
            return "TypeRegular";
        case FishType::TypeRare:
            return "TypeRare";
        case FishType::TypeGarbage:
            return "TypeGarbage";
        case FishType::TypeAll:
            break;
    }
    return "TypeAll";
}

// Reads one list of entries. The list decides the kind, and the Type written in an entry is only
// checked against it. A missing list is not fatal: it gives a warning and an empty result.
std::vector<PopulationBuilder::EntryConfig> ReadEntries(const nlohmann::json& section, const char* key,
                                                        const std::string& path, FishType kind,
                                                        const engine::JsonReader::Ranges* ranges) {
    std::vector<PopulationBuilder::EntryConfig> entries;
    const std::string listPath = path + "." + key;
    const auto found = section.find(key);
    if (found == section.end() || !found->is_array()) {
        engine::Log::Warning("config " + listPath + ": missing or not a list, no entries of this kind");
        return entries;
    }
    for (std::size_t i = 0; i < found->size(); ++i) {
        // The first path names the exact element for messages, such as rare[2]; the second has no
        // index, as in population.rare[], so one set of ranges serves the whole list.
        engine::JsonReader reader((*found)[i], listPath + "[" + std::to_string(i) + "]", ranges,
                                  std::string("population.") + key + "[]");
        PopulationBuilder::EntryConfig entry;
        entry.Type = kind;
        std::string type = KindName(kind);
        reader.Read("Type", type);
        // Only warns: entry.Type was set from the list above and stays, so the entry is still used
        // as that kind.
        if (FishTypeFromName(type) != kind)
            engine::Log::Warning("config " + reader.Path() + ".Type: expected \"" + KindName(kind) +
                                 "\" in this list");
        reader.Read("FishSpeed", entry.FishSpeed);
        reader.Read("SkinName", entry.SkinName);
        // Only rubbish has its price in the configuration; the other kinds keep the default of
        // EntryConfig. Rubbish without a price is stored with 0.
        if (kind == FishType::TypeGarbage) {
            float price = 0.0f;
            reader.Read("ProfitPerCatch", price);
            entry.ProfitPerCatch = price;
        }
        if (kind == FishType::TypeRegular) reader.Read("FishSize", entry.FishSize);
        reader.Finish();
        entries.push_back(std::move(entry));
    }
    return entries;
}

// Leaves out FishSize, which Build puts on the pool of a regular fish instead.
std::shared_ptr<FishDataScript> MakeEntry(const PopulationBuilder::EntryConfig& config) {
    auto entry = std::make_shared<FishDataScript>();
    entry->Type = config.Type;
    entry->FishSpeed = config.FishSpeed;
    entry->SkinName = config.SkinName;
    entry->ProfitPerCatch = config.ProfitPerCatch;
    return entry;
}

}  // namespace

PopulationBuilder::Config PopulationBuilder::Config::Parse(const nlohmann::json& section,
                                                           const std::string& path,
                                                           const engine::JsonReader::Ranges* ranges) {
    Config config;
    if (!section.is_object()) {
        engine::Log::Warning("config " + path + ": missing or not an object, the water stays empty");
        return config;
    }
    engine::JsonReader reader(section, path, ranges, "population");
    {
        engine::JsonReader spawner = reader.Child("spawner");
        spawner.Read("position", config.spawnerPosition);
        spawner.Read("Row", config.Row);
        spawner.Read("MaxRareFish", config.MaxRareFish);
        spawner.Read("OffsetFromCanvas", config.OffsetFromCanvas);
        spawner.Finish();
    }
    {
        engine::JsonReader sectionTemplate = reader.Child("sectionTemplate");
        sectionTemplate.Read("size", config.sectionSize);
        sectionTemplate.Read("pivot", config.sectionPivot);
        sectionTemplate.Read("localPosition", config.sectionPosition);
        sectionTemplate.Finish();
    }
    {
        engine::JsonReader border = reader.Child("offsetBorder");
        border.Read("height", config.offsetBorderHeight);
        border.Finish();
    }
    {
        // One base, and what each kind changes of it.
        engine::JsonReader templates = reader.Child("templates");
        // Has to be read before the loop copies it into the three templates. Each copy then takes
        // only its own changes: if the base sets a value to 2 and rare sets it to 3, regular and
        // rubbish keep 2.
        FishFactory::TemplateConfig base;
        base.Read(templates.Child("base"));
        for (auto [kind, fish] :
             {std::pair{"regular", &config.regularTemplate}, std::pair{"rare", &config.rareTemplate},
              std::pair{"rubbish", &config.rubbishTemplate}}) {
            *fish = base;
            fish->Read(templates.Child(kind).Overriding());
        }
        templates.Finish();
    }
    config.regular = ReadEntries(section, "regular", path, FishType::TypeRegular, ranges);
    config.rare = ReadEntries(section, "rare", path, FishType::TypeRare, ranges);
    config.rubbish = ReadEntries(section, "rubbish", path, FishType::TypeGarbage, ranges);
    // The lists are read without the reader, so the unknown-key check is done here.
    static constexpr std::array<std::string_view, 7> kKnown = {
        "spawner", "sectionTemplate", "offsetBorder", "templates", "regular", "rare", "rubbish"};
    // A new key of the section has to be added to kKnown and its size raised; otherwise it would
    // be reported as ignored even though it is read.
    for (const auto& [key, value] : section.items())
        if (std::find(kKnown.begin(), kKnown.end(), key) == kKnown.end())
            engine::Log::Warning("config " + path + "." + key + ": unknown key, ignored");
    return config;
}

PopulationBuilder::Result PopulationBuilder::Build(engine::Scene& scene, TestInterfaceRegistration& registry,
                                                   engine::Camera* camera, const Config& config) {
    engine::GameObject& regularTemplate = FishFactory::CreateTemplate(
        scene, "RegularTemplate", FishFactory::Kind::Fish, config.regularTemplate, &registry);
    engine::GameObject& rareTemplate = FishFactory::CreateTemplate(
        scene, "RareTemplate", FishFactory::Kind::Fish, config.rareTemplate, &registry);
    engine::GameObject& rubbishTemplate = FishFactory::CreateTemplate(
        scene, "RubbishTemplate", FishFactory::Kind::Rubbish, config.rubbishTemplate, &registry);

    engine::GameObject& object = scene.Create("FishSpawner");
    // Put together inactive, so that nothing awakes before every reference is set, even in a scene
    // that has already begun.
    object.SetActive(false);
    object.GetTransform().SetLocalPosition(config.spawnerPosition);

    engine::GameObject& sectionTemplate = scene.Create("SectionTemplate", &object);
    // Switched off separately from its parent, so that activating the spawner at the end does not
    // bring the template to life.
    sectionTemplate.SetActive(false);
    sectionTemplate.GetTransform().SetLocalPosition(config.sectionPosition);
    LayoutRect& sectionRect = sectionTemplate.Add<LayoutRect>();
    sectionRect.size = config.sectionSize;
    sectionRect.pivot = config.sectionPivot;

    engine::GameObject& border = scene.Create("OffsetBorder", &object);
    LayoutRect& borderRect = border.Add<LayoutRect>();
    // Takes its width from the section so that the two stay equal; only the height has its own
    // setting.
    borderRect.size = {config.sectionSize.x, config.offsetBorderHeight};

    // GenerateSections first: both register when they awake, in this order.
    GenerateSections& sections = object.Add<GenerateSections>();
    sections.InterfaceRegistration = &registry;
    sections.mainCam = camera;
    sections.SectionTemplate = &sectionRect;
    sections.OffsetBorder = &borderRect;
    sections.OffsetFromCanvas = config.OffsetFromCanvas;

    GenerateFishControl& spawner = object.Add<GenerateFishControl>();
    spawner.RegularTemplate = &regularTemplate;
    spawner.RareTemplate = &rareTemplate;
    spawner.RubbishTemplate = &rubbishTemplate;
    spawner.InstantiateTemplate = &FishFactory::Instantiate;
    for (const EntryConfig& entry : config.regular) {
        MainPool pool;
        pool.FishData = MakeEntry(entry);
        // The cast keeps 16 bits, so the configured size has to lie between 0 and 65535.
        pool.FishSize = static_cast<std::uint16_t>(entry.FishSize);
        spawner.FishPool.push_back(std::move(pool));
    }
    for (const EntryConfig& entry : config.rare) {
        RareData group;
        group.RareDataSctipt = MakeEntry(entry);
        spawner.RarePool.RareData.push_back(std::move(group));
    }
    spawner.RarePool.MaxRareFish = config.MaxRareFish;
    for (const EntryConfig& entry : config.rubbish) {
        AdditionalTypePool group;
        group.OceanRubbishData = MakeEntry(entry);
        spawner.GarbagePool.push_back(std::move(group));
    }
    spawner.Row = config.Row;
    // These calls take no arguments and work from the spawner's own fields, so they follow the
    // filling of the pools, the rare limit and the row.
    spawner.ReadRegularData();
    spawner.ReadRareData();
    spawner.ReadOceanRubbishData();

    // From here on the components may awake: at once in a scene that has begun, otherwise when it
    // begins.
    object.SetActive(true);
    // Plain pointers to components that live in the scene; the result owns none of them.
    return {&object, &sections, &spawner};
}

}  // namespace game
