/*
 * Turns the text of a clip file into clips and samples their curves. Load parses the text and
 * hands each member of the clips object to ParseClip, which checks the curves, keys and events
 * while it reads them. A fault is reported through the reader's Fail, which does not return; Load
 * catches what is thrown and gives back the message with no clips, so one bad clip rejects its
 * whole file. Sample needs keys sorted by time, a rule that clips built in code must keep too.
 */
#include "engine/anim/AnimationClip.h"

#include "engine/anim/StrictJsonReader.h"

#include <algorithm>

namespace engine {
namespace {

constexpr std::size_t kMaxTextBytes = 1u << 20;

AnimationClip::Property ParseProperty(StrictJsonReader& curve) {
    using Property = AnimationClip::Property;
    static constexpr std::pair<std::string_view, Property> kNames[] = {
        {"x", Property::X},           {"y", Property::Y},           {"rotation", Property::Rotation},
        {"scaleX", Property::ScaleX}, {"scaleY", Property::ScaleY}, {"alpha", Property::Alpha},
        {"active", Property::Active}};
    const std::string name = curve.String("property");
    for (const auto& [known, property] : kNames)
        if (known == name) return property;
    curve.Fail("property", "'" + name + "' is none of x, y, rotation, scaleX, scaleY, alpha, active");
}

AnimationClip ParseClip(const std::string& name, StrictJsonReader clip) {
    clip.ExpectObject();
    if (name.empty()) clip.Fail("a clip needs a name");
    AnimationClip parsed;
    parsed.name = name;
    parsed.duration = clip.Float("duration");
    if (parsed.duration < 0.0f) clip.Fail("duration", "must not be negative");
    parsed.loop = clip.Bool("loop", false);
    if (clip.Has("curves"))
        for (StrictJsonReader curve : clip.Member("curves").Elements()) {
            curve.ExpectObject();
            AnimationClip::Curve parsedCurve;
            parsedCurve.path = curve.String("path", "");
            parsedCurve.property = ParseProperty(curve);
            parsedCurve.relative = curve.Bool("relative", false);
            const bool stepped = parsedCurve.property == AnimationClip::Property::Active;
            parsedCurve.keys = curve.Member("keys").TimedKeys<AnimationClip::Key>(
                parsed.duration, [stepped](StrictJsonReader& key, AnimationClip::Key& out) {
                    out.value = key.Float("value");
                    out.curve = key.Curve("curve");
                    // The shape named in the file is still read, then replaced: a value that means
                    // shown or hidden has nothing in between.
                    if (stepped) out.curve = KeyCurve::Stepped;
                });
            if (parsedCurve.keys.empty()) curve.Fail("keys", "expected at least one key");
            curve.Finish();
            parsed.curves.push_back(std::move(parsedCurve));
        }
    if (clip.Has("events"))
        parsed.events = clip.Member("events").TimedKeys<AnimationClip::Event>(
            parsed.duration, [](StrictJsonReader& key, AnimationClip::Event& out) {
                out.name = key.String("name");
                if (out.name.empty()) key.Fail("name", "must not be empty");
            });
    clip.Finish();
    return parsed;
}

}  // namespace

// Finds the first key later than the time and blends from the key before it. With linear keys 1 at
// 0 s and 0.9 at 0.1 s, time 0.05 gives fraction 0.5 and value 0.95. Of several keys at the same
// time the last one counts, which makes a jump.
float AnimationClip::Curve::Sample(float time) const {
    if (keys.empty()) return 0.0f;
    const auto after = std::upper_bound(keys.begin(), keys.end(), time,
                                        [](float t, const Key& key) { return t < key.time; });
    if (after == keys.begin()) return keys.front().value;
    const Key& key = *(after - 1);
    // Past the last key its value holds; the second test keeps the division below from a zero or
    // negative span.
    if (after == keys.end() || after->time <= key.time) return key.value;
    const float fraction = ShapeFraction(key.curve, (time - key.time) / (after->time - key.time));
    return key.value + (after->value - key.value) * fraction;
}

AnimationClip::LoadResult AnimationClip::Load(std::string_view text, std::string_view sourceName) {
    const std::string source(sourceName);
    if (text.size() > kMaxTextBytes) return {{}, source + ": larger than 1 MiB; not a clip file"};
    LoadResult result;
    try {
        const nlohmann::json root = StrictJsonReader::Parse(text);
        StrictJsonReader reader(root, "");
        reader.ExpectObject();
        for (auto& [name, clip] : reader.Member("clips").Members())
            result.clips.push_back(ParseClip(name, clip));
        reader.Finish();
    } catch (const std::exception& error) {
        return {{}, source + ": " + error.what()};
    }
    return result;
}

}  // namespace engine
