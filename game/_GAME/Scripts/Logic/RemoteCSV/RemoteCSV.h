#pragma once
// Downloads a CSV table when the remote configuration announces a newer version than the one
// applied on this device, with a few retries; a built-in table is applied once per version at
// start. Subclasses say where the versions live and how a table is read and applied.

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/net/http.h"
#include "engine/tween/tween.h"

namespace Game {

class RemoteCSV : public engine::Component {
public:
    // Designer fields.
    // Version of the built-in table on the component.
    int _versionDefault = 0;
    // Base address used when the remote address is empty.
    std::string _urlDefault;
    // Retries after a failed download, per component lifetime.
    int _reloadAttempMax = 3;
    // Seconds of unscaled time before a retry.
    float _reloadInterval = 3.0f;

protected:
    // The version applied on this device.
    virtual int _versionLocal() const { return _versionLocalField; }
    virtual void _versionLocal(int version) { _versionLocalField = version; }
    // The version the remote configuration announces.
    virtual int _versionRemote() const { return 0; }
    // The remote base address, when the remote configuration gives one.
    virtual std::optional<std::string> _urlRemote() const { return std::nullopt; }
    // Reads a downloaded table.
    virtual void ParseCSV(std::string_view /*data*/) {}
    // Applies what was read (or the built-in table); false when there was nothing to apply.
    virtual bool SaveRemoteData() { return false; }

    void awake() override;
    void start() override;
    void onDestroy() override;

private:
    // Also what a retry runs: the versions are checked again each time.
    void OnRemoteConfigLoaded();
    engine::Routine Download(std::string url);
    void OnDownloaded(bool success, std::string_view body);

    int _reloadAttempCount = 0;
    engine::Tween _tween;
    engine::HttpRequestHandle _request;
    int _versionLocalField = 0;
};

}  // namespace Game
