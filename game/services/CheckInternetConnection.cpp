#include "game/services/CheckInternetConnection.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/io/JsonReader.h"
#include "engine/net/HttpClient.h"
#include "engine/sequence/Awaiters.h"

#include <algorithm>
#include <cctype>
#include <memory>
#include <utility>

namespace game {
namespace {

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
               return std::tolower(static_cast<unsigned char>(a)) ==
                      std::tolower(static_cast<unsigned char>(b));
           });
}

/// What a probe's completion leaves for the loop. The completion owns a share of it and writes only
/// here, never into the component: if the component (or the whole scene) is gone by the time the
/// reply arrives, the loop's frame and its share are gone too, and the write lands in an orphan that
/// dies with the completion.
struct ProbeResult {
    bool done = false;
    bool online = false;
};

}  // namespace

void CheckInternetConnection::ResetClassState() {
    IsConnectionAvailable = false;
    ProbeCompleted = false;
}

CheckInternetConnection::Config CheckInternetConnection::ReadConfig(engine::JsonReader reader) {
    Config config;
    std::string url = config.probeUrl;
    reader.Read("probeUrl", url);
    if (IsUsableProbeUrl(url)) {
        config.probeUrl = std::move(url);
    } else {
        engine::Log::Warning(reader.Path() + ".probeUrl: \"" + url.substr(0, 200) +
                             "\" is not an http or https address; using " + config.probeUrl);
    }
    reader.Finish();
    return config;
}

bool CheckInternetConnection::IsUsableProbeUrl(std::string_view url) {
    for (std::string_view scheme : {std::string_view("http://"), std::string_view("https://")})
        if (StartsWithNoCase(url, scheme) && url.size() > scheme.size()) return true;
    return false;
}

void CheckInternetConnection::Awake() {
    GetGameObject().SetPersistent(true);
}

void CheckInternetConnection::Start() {
    // Started here rather than in Awake: a component added to a running scene is awoken inside Add,
    // before its creator has had a chance to set `probeUrl`.
    StartSequence(CheckInternetConnect(
        [](bool online) {
            IsConnectionAvailable = online;
            ProbeCompleted = true;
        },
        kProbePeriod));
}

engine::Sequence CheckInternetConnection::CheckInternetConnect(std::function<void(bool)> action,
                                                               double delay) {
    for (;;) {
        engine::HttpClient* http = GetScene().GetServices().http;
        if (http == nullptr) {
            if (!m_reportedNoHttp)
                engine::Log::Warning("CheckInternetConnection: no HTTP client, reporting offline");
            m_reportedNoHttp = true;
            action(false);
        } else {
            auto result = std::make_shared<ProbeResult>();
            http->Get(probeUrl, [result](engine::HttpResponse response) {
                // Any status, error pages included, proves the server was reached. A request the client
                // refused (a malformed address) got no reply and proves nothing.
                result->online = !response.networkError && response.status != 0;
                result->done = true;
            });
            const ProbeResult* watched = result.get();
            co_await engine::Until([watched] { return watched->done; });
            action(result->online);
        }
        co_await engine::Seconds(delay);
    }
}

}  // namespace game
