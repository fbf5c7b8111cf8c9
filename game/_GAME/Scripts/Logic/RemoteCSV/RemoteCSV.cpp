#include "_GAME/Scripts/Logic/RemoteCSV/RemoteCSV.h"

#include "VeltoSdk/VeltoSdk/Analytic/FirebaseManager.h"
#include "engine/tween/tweens.h"

namespace Game {

void RemoteCSV::awake() { Velto::FirebaseManager::eventRemoteConfigLoaded().add(this, &RemoteCSV::OnRemoteConfigLoaded); }

void RemoteCSV::start() {
    if (_versionLocal() < _versionDefault && SaveRemoteData()) _versionLocal(_versionDefault);
}

void RemoteCSV::onDestroy() {
    Velto::FirebaseManager::eventRemoteConfigLoaded().remove(this, &RemoteCSV::OnRemoteConfigLoaded);
    _tween.kill();
    _request.cancel();
}

void RemoteCSV::OnRemoteConfigLoaded() {
    const int remote = _versionRemote();
    if (_versionLocal() >= remote) return;
    // The built-in table is at least as new.
    if (_versionDefault >= remote) return;
    const auto urlRemote = _urlRemote();
    const std::string& base = urlRemote && !urlRemote->empty() ? *urlRemote : _urlDefault;
    startRoutine(Download(base + "/export?format=csv"));
}

engine::Routine RemoteCSV::Download(std::string url) {
    _request = engine::Http::get(engine::HttpRequest(std::move(url), {{"Content-Type", "application/json"}}));
    const engine::HttpRequestHandle request = _request;
    // The predicate captures only a pointer into this frame: a capture that owns something is
    // destroyed twice by GCC 12 when the lambda is a temporary of the co_await expression.
    const engine::HttpRequestHandle* pending = &request;
    co_await engine::Wait::until([pending] { return pending->done(); });
    const engine::HttpResponse& response = request.response();
    OnDownloaded(response.success && !response.body.empty(), response.body);
}

void RemoteCSV::OnDownloaded(bool success, std::string_view body) {
    if (success) {
        ParseCSV(body);
        if (SaveRemoteData()) _versionLocal(_versionRemote());
        return;
    }
    if (_reloadAttempCount >= _reloadAttempMax) return;
    _tween.kill();
    _tween = engine::tweens::delayedCall(_reloadInterval, [this] { OnRemoteConfigLoaded(); }, true);
    _tween.setTarget(this);
    ++_reloadAttempCount;
}

}  // namespace Game
