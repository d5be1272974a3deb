// A developer panel for the title screen: a server choice, a typed server address, switches
// for a new account, the login bonus and the tutorial, a button that clears the downloaded
// assets and every saved value, and a button that slides the panel aside. Its choices can be
// kept as a record of the save store. Nothing else reads the panel or its record: the game's
// server is chosen at start-up, and a typed address never reaches the server setting. Only
// in development builds. Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "game/api/model/records/Record.h"
#include "host/engine/Component.h"
#include "host/engine/Ref.h"
#include "host/tasks/Task.h"
#include "host/ui/Selectable.h"

namespace Wamelo {

class TitleDebugUI : public host::Component {
public:
    // The production server's index in the drop-down.
    static constexpr std::int32_t ProductionServerIndex = 4;

    // The stored form of the panel's choices, a map keyed by member name.
    class SettingRecord {
        // clang-format off
        WAMELO_RECORD_BODY(SettingRecord, "Setting", Standard,
            (ServerID, "ServerID", ::Wamelo::Records::Int, AlwaysWritten),
            (IsNewAccount, "IsNewAccount", bool, AlwaysWritten),
            (IsLoginBonus, "IsLoginBonus", bool, AlwaysWritten),
            (ServerIP, "ServerIP", ::Wamelo::Records::String, AlwaysWritten))
        // clang-format on
    };

    // The panel's saved choices.
    class Setting : public SettingRecord {
    public:
        Setting() = default;
        Setting(std::int32_t id, bool na, bool lb, std::string ip)
            : SettingRecord(id, na, lb, std::move(ip)) {}
        explicit Setting(const SettingRecord& record) : SettingRecord(record) {}

        void Save() const;
        static bool Exists();
        // The saved record; null when none is saved.
        static std::shared_ptr<Setting> Load();
        // Copies the saved record's members into this one; without a record this one stays
        // as it is.
        void LoadAndSet();
        // "ServerID=4, IsNewAccount=False, IsLoginBonus=True, ServerIP=10.0.0.2"
        std::string ToString() const;
    };

    // Set in the layout.
    host::Ref<host::Toggle> toggleLoginBonus;
    host::Ref<host::Dropdown> dropdownSelectServer;
    host::Ref<host::InputField> inputFieldIP;
    host::Ref<host::Toggle> toggleNewAccount;
    host::Ref<host::Toggle> toggleTutorial;

    // The panel made or initialised last.
    static host::Ref<TitleDebugUI> Instance() { return instance_; }

    bool IsLoginBonus() const { return toggleLoginBonus && toggleLoginBonus->isOn(); }
    std::int32_t SelectServer() const { return dropdownSelectServer ? dropdownSelectServer->value() : 0; }
    std::string IPAddress() const { return inputFieldIP ? inputFieldIP->text() : std::string(); }
    bool IsNewAccount() const { return toggleNewAccount && toggleNewAccount->isOn(); }
    bool IsTutorial() const { return toggleTutorial && toggleTutorial->isOn(); }

    // Becomes the instance, turns the login-bonus and new-account switches off, hides the
    // panel and selects the production server; answers its index.
    std::int32_t Init();
    void SaveSetting();
    // Slides the panel: its local x becomes (x + 800) modulo 1600, the sign of x kept.
    void OnClickBG();
    // Clears the downloaded bundles after a second, then every saved value.
    host::Task<void> OnClickCacheClear();

    void OnWake() override;
    void OnDestroy() override;

private:
    static inline host::Ref<TitleDebugUI> instance_;
};

}  // namespace Wamelo
