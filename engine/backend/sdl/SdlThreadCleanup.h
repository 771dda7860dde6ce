#pragma once

namespace engine {

/// What SDL keeps per thread (its last error text, above all) is freed only for threads SDL made; the
/// background loader's worker is not one of them. Work that calls SDL on that worker ends with this.
class SdlThreadCleanup {
public:
    /// On a background loader's worker, frees SDL's data of this thread; elsewhere (the main thread
    /// keeps its current GL context there) does nothing.
    static void OnLoadWorker();
};

}  // namespace engine
