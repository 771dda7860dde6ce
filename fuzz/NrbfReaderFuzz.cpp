// libFuzzer target over the save-file reader: arbitrary bytes must give a graph or a clean
// failure; a graph must write, read back to the same graph, and write again to the same bytes.
// Seeds: fuzz/corpus/nrbf (rebuilt by NrbfCorpusTest with NRBF_WRITE_CORPUS=1).

#include "engine/io/nrbf/DotNetNames.h"
#include "engine/io/nrbf/NrbfReader.h"
#include "engine/io/nrbf/NrbfWriter.h"
#include "engine/io/nrbf/ObjectReader.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <string>
#include <vector>

using namespace engine::nrbf;

namespace {

[[noreturn]] void Die(const char* what, const std::string& detail) {
    std::fprintf(stderr, "nrbf fuzz: %s: %s\n", what, detail.c_str());
    std::abort();
}

// The class name a list or array member holds, so the mapping helper can be pointed at it.
std::string ElementClassOf(const Graph& graph, const Value& value) {
    const ObjectRef* target = value.ReferenceValue();
    if (target == nullptr) return {};
    if (const ClassObject* list = graph.FindClass(*target)) return std::string(ListElementName(list->Name()));
    if (const ArrayObject* array = graph.FindArray(*target)) return array->ElementType().ClassName();
    return {};
}

// Runs the record-reading helper over every member, a few levels deep, so its own checks
// (list sizes, element classes, enum ranges) meet hostile graphs too. `budget` bounds the work
// on wide graphs.
void Probe(const Graph& graph, const ClassObject& object, int depth, int& budget) {
    enum class Kind : std::int16_t {};
    for (std::size_t i = 0; i < object.MemberCount() && depth <= 3 && budget > 0; ++i, --budget) {
        const std::string& name = object.MemberAt(i).name;
        std::vector<std::int32_t> ints;
        double number = 0;
        std::string text;
        Kind kind{};
        ObjectReader::Of(graph, object).Read(name, ints);
        ObjectReader::Of(graph, object).Read(name, number);
        ObjectReader::Of(graph, object).Read(name, text);
        ObjectReader::Of(graph, object).Read(name, kind);
        const std::string element = ElementClassOf(graph, object.ValueAt(i));
        if (element.empty()) continue;
        ObjectReader reader = ObjectReader::Of(graph, object);
        reader.ReadEach(name, element, [&](ObjectReader& item) {
            if (item.Object() != nullptr && --budget > 0) Probe(graph, *item.Object(), depth + 1, budget);
        });
        static_cast<void>(reader.Status());
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> input(data, size);
    Result<Graph> graph = NrbfReader().Read(input);
    if (!graph.Ok()) {
        // Every stream defect names its byte offset; only an escaped exception or running out
        // of memory (both bugs on inputs this small) give a failure without one.
        if (graph.Message().empty()) Die("failure without a message", "");
        if (graph.Error().offset == Failure::kNoOffset) Die("failure without an offset", graph.Message());
        if (graph.Error().offset > size) Die("failure offset past the input", graph.Message());
        return 0;
    }

    Result<std::vector<std::uint8_t>> written = NrbfWriter().Write(graph.Value());
    if (!written.Ok()) Die("a graph the reader produced does not write", written.Message());
    // Writing may move values held in place with positive ids out to their own records, so
    // the copy can be somewhat longer than the input.
    ReadLimits relaxed;
    relaxed.maxInputBytes = std::max(relaxed.maxInputBytes, 4 * size + 4096);
    Result<Graph> again = NrbfReader(relaxed).Read(written.Value());
    if (!again.Ok()) Die("written graph does not read back", again.Message());
    if (Result<void> same = Graph::Compare(graph.Value(), again.Value()); !same.Ok()) {
        Die("graph changed in a round trip", same.Message());
    }
    Result<std::vector<std::uint8_t>> rewritten = NrbfWriter().Write(again.Value());
    if (!rewritten.Ok() || rewritten.Value() != written.Value()) Die("second write differs", "");

    if (const ClassObject* root = graph.Value().FindClass(graph.Value().Root())) {
        int budget = 2000;
        Probe(graph.Value(), *root, 0, budget);
    }
    return 0;
}
