// The settings store over an arbitrary file: it loads what is sound, and what it loaded saves and loads
// again to the same values. Seeds: fuzz/corpus/settings (settings files the game wrote).

#include "engine/io/SettingsStore.h"

#include "fuzz/support/FuzzCheck.h"

#include <fstream>
#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietLog();
    static const std::string path = "/tmp/settings-fuzz-" + std::to_string(::getpid()) + ".json";
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    engine::SettingsStore store(path);
    if (!store.Save()) fuzz::Die("settings fuzz", "a loaded store does not save");
    if (engine::SettingsStore(path).Values() != store.Values())
        fuzz::Die("settings fuzz", "the values changed in a round trip");
    return 0;
}
