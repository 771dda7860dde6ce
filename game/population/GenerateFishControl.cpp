/*
 * Fills the catalogue entries from text tables, creates each section's regular fish once, and lays
 * out every cast's population. Awake caches the template scripts and joins the listener registry,
 * so it must run before FillingRegularFish or a cast can spawn anything. Regular fish are kept and
 * moved through a queue per section, while rare fish and rubbish are destroyed and spawned again
 * at each cast. Their depths come from one walk over the static section list and total height held
 * by GenerateSections, which in turn reads the script lists and section numbers stored here to
 * decide which fish wake or sleep.
 */
#include "game/population/GenerateFishControl.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/io/Resources.h"
#include "game/core/GameControl.h"
#include "game/core/Rounding.h"
#include "game/localization/CSVReader.h"
#include "game/population/FishScript.h"
#include "game/population/GenerateSections.h"
#include "game/population/LayoutRect.h"
#include "game/run/TestInterfaceRegistration.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>
#include <string>
#include <string_view>

namespace game {
namespace {

/// The fields of one table line as the readers use them.
struct TableRow {
    int id = 0;
    double profit = 0.0;
    std::string name;
    std::string description;
};

/// Reads a catalogue table: line 0 is a header, line r fills entry r - 1 through `apply` until a line
/// has no entry, too few fields or a bad number. Returns the number of entries filled.
template <typename Apply>
int ReadTable(const engine::Scene& scene, const char* resource, std::size_t entries, bool hasPrice,
              Apply apply) {
    const engine::Resources* resources = scene.GetServices().resources;
    // A scene without a resource service takes the same path as a missing table: one error and a
    // result of 0.
    const std::optional<std::string> text = resources ? resources->LoadText(resource) : std::nullopt;
    if (!text) {
        engine::Log::Error("csv fille NULL");
        return 0;
    }
    const std::vector<std::string_view> lines = CSVReader::SplitLines(*text);
    const std::size_t columns = hasPrice ? 4 : 3;
    int filled = 0;
    for (std::size_t r = 1; r < lines.size(); ++r) {
        std::string_view line = lines[r];
        // A table saved with CRLF line ends would otherwise leave a carriage return at the end of every
        // description key, which no text lookup would ever find.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        const std::string where = std::string(resource) + " line " + std::to_string(r + 1);
        if (r - 1 >= entries) {
            if (!line.empty()) engine::Log::Warning(where + ": no catalogue entry for it, reading stops");
            return filled;
        }
        // Lines are matched to entries by position alone. The id is copied into the entry but
        // never used to find it, so reordering a table moves its texts and prices to other
        // entries.
        const std::vector<std::string> fields = CSVReader::SplitLine(line);
        if (fields.size() < columns) {
            // The empty line after a final line feed ends the table quietly.
            if (!line.empty()) engine::Log::Warning(where + ": too few fields, reading stops");
            return filled;
        }
        TableRow row;
        const std::optional<int> id = CSVReader::ParseInt(fields[0]);
        // A table without prices gets a present 0.0 here, so the check below can fail only on its
        // id.
        const std::optional<double> profit =
            hasPrice ? CSVReader::ParseDouble(fields[1]) : std::optional<double>(0.0);
        if (!id || !profit) {
            engine::Log::Warning(where + ": '" + (id ? fields[1] : fields[0]) +
                                 "' is not a number, reading stops");
            return filled;
        }
        row.id = *id;
        row.profit = *profit;
        row.name = fields[hasPrice ? 2 : 1];
        row.description = CSVReader::RemoveQuotes(fields[hasPrice ? 3 : 2]);
        // Entries filled before a failing line keep their new values, because reading stops
        // without undoing anything.
        if (!apply(r - 1, row)) {
            engine::Log::Warning(where + ": the catalogue entry is missing, reading stops");
            return filled;
        }
        ++filled;
    }
    return filled;
}

// Writes the shortest text that reads back as the same double, so 12.5 gives "12.5". to_chars adds
// no terminating zero, hence the string is built from the range up to end.
std::string FormatPrice(double value) {
    char text[32];
    const auto [end, error] = std::to_chars(text, text + sizeof text, value);
    return error == std::errc() ? std::string(text, end) : std::string("?");
}

/// The next target height, rounded to one decimal place with halves to even; each rounding carries
/// into the targets after it.
float NextTarget(float target, float step) {
    // With a step of -3.33 the targets run -3.33, -6.7, -10.0: the first is used unrounded, and
    // the third is -6.7 - 3.33 = -10.03 before rounding.
    return static_cast<float>(Rounding::ToPlaces(static_cast<double>(target + step), 1));
}

/// Walks the first `sectionLimit` sections from the top and calls `place(k, section)` for each one that
/// holds the next target depth, the targets spaced evenly by the height of all sections over
/// `groupCount`; `place` returns false to end the walk.
template <typename Place>
void ForEachTargetSection(int groupCount, std::size_t sectionLimit, Place place) {
    // Without groups the spacing is not a number and no section could take a target.
    if (groupCount == 0) return;
    // HeightAllSections is negative, so the step is too and the targets descend. A stack height of
    // -30 shared by 3 groups gives a step of -10.
    const float step = GenerateSections::HeightAllSections / static_cast<float>(groupCount);
    if (!std::isfinite(step)) return;
    const float span = GenerateSections::SectionHeight();
    const std::vector<engine::GameObject*>& sections = GenerateSections::TotalSections;
    const int sectionCount = static_cast<int>(std::min(sections.size(), sectionLimit));
    float target = step;
    for (int k = 0; k < sectionCount; ++k) {
        engine::GameObject& section = *sections[static_cast<std::size_t>(k)];
        const float top = section.GetTransform().Position().y;
        // The top edge is excluded and the bottom edge included, so a target lying on a shared
        // edge belongs to the upper section. With tops at 0, -5, -10 and so on and a span of 5,
        // target -10 is taken by section 1, and target -20 by section 3.
        if (!(target < top && target >= top - span)) continue;
        if (!place(k, section)) return;
        // The target moves on only after a section has taken it, and each section is visited once,
        // so a section receives at most one target.
        target = NextTarget(target, step);
    }
}

/// Takes the table's columns into a catalogue entry; false when the pool has no entry there.
bool Fill(FishDataScript* entry, const TableRow& row, bool withPrice) {
    // A null entry makes ReadTable stop at that line instead of skipping it.
    if (!entry) return false;
    entry->Id = row.id;
    if (withPrice) entry->ProfitPerCatch = row.profit;
    entry->Name = row.name;
    entry->Description = row.description;
    return true;
}

}  // namespace

void GenerateFishControl::ResetClassState() {
    Instance = nullptr;
}

// The registry is reached through the GenerateSections on the same object, so its
// InterfaceRegistration has to be assigned before this runs.
void GenerateFishControl::Awake() {
    Instance = this;
    generateSectionsScript = GetGameObject().Get<GenerateSections>();
    regularTemplateFish = RegularTemplate ? RegularTemplate->Get<FishScript>() : nullptr;
    rareTemplateFish = RareTemplate ? RareTemplate->Get<FishScript>() : nullptr;
    rubbishTemplateFish = RubbishTemplate ? RubbishTemplate->Get<FishScript>() : nullptr;
    TestInterfaceRegistration* registry =
        generateSectionsScript ? generateSectionsScript->InterfaceRegistration : nullptr;
    if (!registry) {
        engine::Log::Warning("GenerateFishControl: no listener registry, fish will not be placed at a cast");
        return;
    }
    registry->RegisterStartCatching(this);
    registry->RegisterEndCatching(this);
}

// Called both on quitting and on destruction, so one object can ask the registry to drop it twice.
void GenerateFishControl::Unregister() {
    TestInterfaceRegistration* registry =
        generateSectionsScript ? generateSectionsScript->InterfaceRegistration : nullptr;
    if (!registry) return;
    registry->UnregisterStartCatching(this);
    registry->UnregisterEndCatching(this);
}

void GenerateFishControl::OnApplicationQuit() {
    Unregister();
}

void GenerateFishControl::OnDestroy() {
    Unregister();
    // Only the current holder clears the pointer; if another spawner has woken since, its claim
    // stays.
    if (Instance == this) Instance = nullptr;
}

// Works by loading the entry into the shared template and then copying it. Returns null when the
// template object, its script or the instantiator is absent.
engine::GameObject* GenerateFishControl::Spawn(const std::shared_ptr<FishDataScript>& entry,
                                               engine::GameObject* fishTemplate, FishScript* templateFish) {
    if (!fishTemplate || !templateFish || !InstantiateTemplate) {
        engine::Log::Error("GenerateFishControl: a fish template is missing, nothing spawned");
        return nullptr;
    }
    // The entry and its data must be on the template before the copy is made, or the new object
    // would carry the entry of the previous spawn. The template keeps this entry until the next
    // call.
    templateFish->FishData = entry;
    templateFish->FillInTheData();
    return InstantiateTemplate(*fishTemplate);
}

// Takes the first pool entry that has no section yet, whatever the key is. Creating sections in
// the order 0, 1, 2 is therefore what makes pool k and key k belong together, as PlaceRegularFish
// assumes.
void GenerateFishControl::FillingRegularFish(engine::GameObject& section, int key) {
    MainPool* pool = nullptr;
    for (MainPool& candidate : FishPool)
        if (!candidate.FilledSection) {
            pool = &candidate;
            break;
        }
    if (!pool) {
        engine::Log::Error("GenerateFishControl: every pool entry has its section, section " +
                           std::to_string(key) + " stays empty");
        return;
    }
    pool->ParentAfterGenerateSect = &section;
    std::deque<engine::Ref<engine::GameObject>>& queue = dictionaryWithRegularFish[key];
    // This list stays in creation order for waking and sleeping, while the queue beside it rotates
    // at every cast.
    std::vector<engine::Ref<FishScript>> scripts;
    for (int i = 0; i < pool->FishSize; ++i) {
        engine::GameObject* fish = Spawn(pool->FishData, RegularTemplate, regularTemplateFish);
        // Spawn would fail the same way for the remaining fish, so the loop ends and the section
        // keeps what it has.
        if (!fish) break;
        scripts.push_back(fish->Get<FishScript>());
        fish->GetTransform().SetParent(&section.GetTransform(), true);
        queue.push_back(fish);
    }
    DictionaryWithRegularFishScript.try_emplace(key, std::move(scripts));
    pool->FilledSection = true;
}

// Old objects go first, then the lists that refer to them, and only then is the new population
// placed. The three placing steps draw from the scene's one random source, so changing their order
// changes the numbers each receives.
void GenerateFishControl::StartCatching() {
    engine::Scene& scene = GetScene();
    for (const auto* list : {&GoRareType, &goOceanRubbishType})
        for (const engine::Ref<engine::GameObject>& object : *list)
            if (engine::GameObject* alive = object.Get()) scene.Destroy(*alive);
    GoRareType.clear();
    goOceanRubbishType.clear();
    // The group lists name exactly the objects just destroyed (the run's end normally emptied them
    // already): each cast fills them afresh.
    for (RareData& group : RarePool.RareData) group.ListWithRareFishScript.clear();
    for (AdditionalTypePool& group : GarbagePool) group.ListWithGarbageScript.clear();
    PlaceRegularFish();
    PlaceRareFish();
    PlaceRubbish();
}

// Empties only the script lists, after which GenerateSections finds no rare fish or rubbish to
// wake. The objects stay in GoRareType and goOceanRubbishType until the next cast destroys them.
void GenerateFishControl::EndCatching() {
    for (RareData& group : RarePool.RareData) group.ListWithRareFishScript.clear();
    for (AdditionalTypePool& group : GarbagePool) group.ListWithGarbageScript.clear();
}

void GenerateFishControl::PlaceRegularFish() {
    engine::Random& random = GetScene().GetRandom();
    const float bound = GameControl::BoundsScreen;
    const int lanes = Row < 1 ? 1 : Row;
    for (std::size_t k = 0; k < FishPool.size(); ++k) {
        const int key = static_cast<int>(k);
        // Uses find because indexing the map would quietly create an empty queue for a section
        // that was never filled.
        const auto found = dictionaryWithRegularFish.find(key);
        if (found == dictionaryWithRegularFish.end()) {
            engine::Log::Warning("pool with tag " + std::to_string(key) + " doesn't excist");
            continue;
        }
        engine::GameObject* section = FishPool[k].ParentAfterGenerateSect;
        if (!section) continue;
        const LayoutRect* rect = section->Get<LayoutRect>();
        // Lanes divide the section height evenly. With height 6 and 3 lanes each is 2 high, and
        // the fish sit at local heights -1, -3 and -5 below the section's origin; a fourth fish
        // starts again at -1.
        const float laneHeight = (rect ? rect->Height() : 0.0f) / static_cast<float>(lanes);
        std::deque<engine::Ref<engine::GameObject>>& queue = found->second;
        int lane = 1;
        for (int i = 0; i < FishPool[k].FishSize && !queue.empty(); ++i) {
            engine::GameObject* fish = queue.front().Get();
            queue.pop_front();
            // A fish destroyed by something else leaves its section for good.
            if (!fish) continue;
            engine::Transform& placement = fish->GetTransform();
            // The parent is set first because the position below is local to the section, and the
            // fish may hang under another object by now.
            placement.SetParent(&section->GetTransform(), true);
            if (lane == lanes + 1) lane = 1;
            placement.SetLocalPosition(
                {random.Range(-bound, bound), -laneHeight * (static_cast<float>(lane) - 0.5f)});
            placement.SetRotation(0.0f);
            ++lane;
            queue.push_back(fish);
        }
    }
}

FishScript* GenerateFishControl::SpawnIntoSection(const std::shared_ptr<FishDataScript>& entry,
                                                  engine::GameObject* fishTemplate, FishScript* templateFish,
                                                  engine::GameObject& section) {
    engine::GameObject* object = Spawn(entry, fishTemplate, templateFish);
    if (!object) return nullptr;
    engine::Transform& placement = object->GetTransform();
    placement.SetParent(&section.GetTransform(), true);
    const LayoutRect* own = object->Get<LayoutRect>();
    // Half the fish's scaled height is kept free at both ends. In a section spanning -6 to 0, a
    // fish of height 1 at scale 2 has a half of 1 and lands between -5 and -1. The margin fits a
    // fish whose pivot is at mid-height.
    const float half = 0.5f * (own ? own->Height() : 0.0f) * placement.LocalScale().y;
    const LayoutRect* span = section.Get<LayoutRect>();
    const float bottom = (span ? span->LocalBottom() : 0.0f) + half;
    const float top = (span ? span->LocalTop() : 0.0f) - half;
    placement.SetLocalPosition({placement.Position().x, GetScene().GetRandom().Range(bottom, top)});
    return object->Get<FishScript>();
}

// Gives each section that takes a target the next rare group. The first gets species 0 alone;
// later ones get MaxRareFish species counting down from their own index, so with a maximum of 2
// the second holds species 1 and 0, the third 2 and 1.
void GenerateFishControl::PlaceRareFish() {
    std::vector<game::RareData>& groups = RarePool.RareData;
    const int groupCount = static_cast<int>(groups.size());
    int used = 0;
    int group = 0;
    ForEachTargetSection(groupCount, FishPool.size(), [&](int k, engine::GameObject& section) {
        std::vector<int> species;
        if (used == 0) {
            // Index 0 exists here, since the walk does not start when there are no groups.
            species.push_back(0);
        } else {
            group += 1;
            // group and used are equal at this point, so the first test also keeps the highest
            // species index in range. The second ends the walk when the countdown would pass below
            // 0: with a maximum of 3, used = 1 gives -1.
            if (group >= groupCount || used - RarePool.MaxRareFish + 1 < 0) return false;
            for (int m = 0; m < RarePool.MaxRareFish; ++m) species.push_back(used - m);
        }
        for (const int s : species) {
            const std::shared_ptr<FishDataScript>& entry = groups[static_cast<std::size_t>(s)].RareDataSctipt;
            if (used > 0)
                engine::Log::Info("ProfitPerCatch >>>>>>  " +
                                  FormatPrice(entry ? entry->ProfitPerCatch : 0.0));
            FishScript* fish = SpawnIntoSection(entry, RareTemplate, rareTemplateFish, section);
            if (!fish) continue;
            GoRareType.push_back(fish->GetGameObject());
            // The fish is filed under the group of its section, not under its own species, because
            // sections are woken group by group.
            groups[static_cast<std::size_t>(group)].ListWithRareFishScript.push_back(fish);
        }
        // This number is how GenerateSections finds the group for a section; it is stored even
        // when no fish could be spawned.
        groups[static_cast<std::size_t>(group)].NumberOfSection = k;
        ++used;
        return true;
    });
}

// Spawns one piece per group, handing the groups in list order to the sections that take a target.
void GenerateFishControl::PlaceRubbish() {
    const int groupCount = static_cast<int>(GarbagePool.size());
    int next = 0;
    ForEachTargetSection(groupCount, FishPool.size(), [&](int k, engine::GameObject& section) {
        // Rounding lets the targets drift from the exact spacing, so the walk may offer more
        // sections than there are groups.
        if (next >= groupCount) return false;
        AdditionalTypePool& group = GarbagePool[static_cast<std::size_t>(next)];
        if (FishScript* item =
                SpawnIntoSection(group.OceanRubbishData, RubbishTemplate, rubbishTemplateFish, section)) {
            goOceanRubbishType.push_back(item->GetGameObject());
            group.ListWithGarbageScript.push_back(item);
        }
        group.NumberOfSection = k;
        ++next;
        return true;
    });
}

int GenerateFishControl::ReadRegularData() {
    return ReadTable(
        GetScene(), pathToRegular, FishPool.size(), true,
        [this](std::size_t i, const TableRow& row) { return Fill(FishPool[i].FishData.get(), row, true); });
}

int GenerateFishControl::ReadRareData() {
    return ReadTable(GetScene(), pathToRare, RarePool.RareData.size(), true,
                     [this](std::size_t i, const TableRow& row) {
                         return Fill(RarePool.RareData[i].RareDataSctipt.get(), row, true);
                     });
}

int GenerateFishControl::ReadOceanRubbishData() {
    // The rubbish table has no price column: its prices come with the entries.
    return ReadTable(GetScene(), pathToRubbish, GarbagePool.size(), false,
                     [this](std::size_t i, const TableRow& row) {
                         return Fill(GarbagePool[i].OceanRubbishData.get(), row, false);
                     });
}

}  // namespace game
