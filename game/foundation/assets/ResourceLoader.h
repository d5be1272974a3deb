// The game's one asset loader: pictures by address from the asset catalog, handed out as
// sprites and pooled by screen section or by owner; stored templates (common widgets, list
// cells) by class name; releases that give each load's hold back to the asset system; and
// the reading of the built-in message tables. Loads and releases are class-wide; the
// instance is kept across scene loads. Main thread only: loads continue on the main loop.
//
// Pools: a list keeps the order of addition and may hold one object more than once. A
// section's entry, once made, stays (its list may become empty); an owner's entry goes as a
// whole when the owner is released. Nothing empties the pools at a scene load. Every load is
// one more hold on its asset and yields a new sprite; a release gives back exactly one hold
// and never destroys the sprite itself.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeinfo>
#include <utility>
#include <type_traits>
#include <variant>
#include <vector>

#include "game/foundation/assets/AssetAddressHelper.h"
#include "game/foundation/components/SingletonComponent.h"
#include "host/assets/Addressables.h"
#include "host/assets/Resources.h"
#include "host/engine/GameObject.h"
#include "host/graphics/Sprite.h"
#include "host/tasks/CancellationToken.h"
#include "host/tasks/Task.h"

namespace Pallex {
class ILogger;
}

namespace Wamelo {

class DialogParent;
class CommonDialog;
class WebViewDialog;

class ResourceLoader : public SingletonComponent<ResourceLoader> {
public:
    static constexpr const char* TAG_UISAFEAREA = "UISafeArea";

    enum class Section : std::int32_t {
        Dialog_Xyz = 0,
        Subscene_HomeDeco = 1,
        Scene_Home = 2,
        GourmetManager = 3,
        Shop = 4,
        Inventory = 5,
        LoginBonus = 6,
        PresentBox = 7,
        Event = 8,
    };

    // What a section pool holds: sprites loaded by section and loaded parts templates.
    using PooledObject = std::variant<host::SpritePtr, host::Ref<host::GameObject>>;
    // An owner is known by its identity (also once it is gone); it releases its sprites
    // when it goes.
    using Owner = host::Ref<host::Object>;
    // The built-in message table: message id to text.
    using MessageTable = std::map<std::int32_t, std::string>;

    // Bytes still to download and the catalog entries (bundle keys and addresses) behind them.
    class DownloadList {
    public:
        std::int64_t TotalSize = 0;
        std::shared_ptr<std::vector<std::string>> AddressList;

        DownloadList() = default;
        DownloadList(std::int64_t totalSize, std::shared_ptr<std::vector<std::string>> addressList)
            : TotalSize(totalSize), AddressList(std::move(addressList)) {}
        // Adds the other's size and appends its entries in order (repeats stay); null adds nothing.
        void Add(const DownloadList* other);
    };

    void OnWake() override;

    // True once a catalog start-up has completed.
    bool IsInitialized() const { return isInitialized_; }

    // --- Asset catalog and bulk download ------------------------------------------------
    // The catalog's own location, as the asset build writes it: the loopback prefix followed
    // by this path.
    static constexpr const char* CatalogPath = "/catalog.json";
    // Points the catalog at `serverurl` (the asset server the game server names) and loads
    // it, then takes any catalog update. Fails with the asset system's error; IsInitialized
    // then stays as it was.
    host::Task<void> InitAssetCatalog(std::string serverurl);
    // The one-label query for each label in turn, added up; never null.
    host::Task<DownloadList> GetDownloadResourceList(std::vector<std::string> labels);
    // What the label's locations still need: per bundle its key once, then the address whose
    // size counted; picture-typed (texture) locations are skipped. Null when nothing needs
    // downloading. Fails with the asset system's error.
    host::Task<std::shared_ptr<DownloadList>> GetDownloadResourceListSingle(std::string label);
    // Downloads every entry's bundles, at most 12 web requests at once (the limit stays set);
    // the callback gets the share of ended entries after each one ends, in the order they
    // end. A failed entry is logged at Warn and counts as ended.
    static host::Task<void> DownloadResources(DownloadList downloadlist, std::function<void(float)> callback);
    // The whole flow of the remote pictures (label "#Sprite"): nothing when all are on the
    // device; else the size confirmation (1100/1101, above every dialog, no way to decline),
    // then the download under a progress bar with its backdrop, placed under `parent`, or the
    // object tagged TAG_UISAFEAREA when none is given (without one, under no parent).
    host::Task<void> DownloadResources(host::Ref<host::GameObject> parent);
    static constexpr const char* DownloadLabel = "#Sprite";
    static constexpr std::int32_t MSG_DOWNLOAD_TITLE = 1100;
    static constexpr std::int32_t MSG_DOWNLOAD_SIZE = 1101;
    // After 1000 ms, removes every downloaded bundle; a failure is logged at Warn.
    static host::Task<void> ClearCache();
    // The size text of the download confirmation: kilobytes ("{0:F1}K"), or megabytes
    // ("{0:F1}M") above 1000 K, one decimal with midpoints rounded away from zero.
    static std::string DownloadSizeText(std::int64_t totalSize);

    // --- Pictures ---------------------------------------------------------------------
    // Loads the picture at `address` and pools its sprite under `section`. The token is
    // looked at once, when the texture has arrived: cancelled gives the texture back and
    // answers null. An address no catalog holds is logged at Error and answers null; other
    // failures of the asset system fail the task.
    static host::Task<host::SpritePtr> LoadSprite(std::string address, Section section,
                                                  host::CancellationToken token = {});
    // The same for an owner; here an address no catalog holds fails the task too. An empty
    // owner is refused.
    static host::Task<host::SpritePtr> LoadSprite(std::string address, Owner parent,
                                                  host::CancellationToken token = {});

    // Typed loads over the two above.
    static host::Task<host::SpritePtr> LoadSpriteHouseAccessory(std::int32_t no, bool reverse,
                                                                Section section,
                                                                host::CancellationToken token = {});
    static host::Task<host::SpritePtr> LoadSpriteHouseGourmet(std::int32_t no, Section section,
                                                              host::CancellationToken token = {});
    static host::Task<host::SpritePtr> LoadSpriteShopSale(std::int32_t no, Section section,
                                                          host::CancellationToken token = {});
    static host::Task<host::SpritePtr> LoadSpriteShopProduct(std::int32_t no, Section section,
                                                             host::CancellationToken token = {});
    static host::Task<host::SpritePtr> LoadSpriteEventUI(std::string resname, std::int32_t no,
                                                         Section section, host::CancellationToken token = {});
    static host::Task<host::SpritePtr> LoadSpriteShopProduct(std::string assetname, Owner parent,
                                                             host::CancellationToken token = {});
    static host::Task<host::SpritePtr> LoadSpriteShopTab(std::string assetname, Owner parent,
                                                         host::CancellationToken token = {});
    static host::Task<host::SpritePtr> LoadSpriteIcon(ItemCategory category, std::int32_t no, Section section,
                                                      host::CancellationToken token = {});
    static host::Task<host::SpritePtr> LoadSpriteIcon(ItemCategory category, std::int32_t no, Owner parent,
                                                      host::CancellationToken token = {});
    static host::Task<host::SpritePtr> LoadSpriteTobimoMofuri(std::int32_t id, std::int32_t no,
                                                              Section section,
                                                              host::CancellationToken token = {});
    static host::Task<host::SpritePtr> LoadSpriteGhost(std::int32_t id, std::int32_t no, Section section,
                                                       host::CancellationToken token = {});
    static host::Task<host::SpritePtr> LoadSpriteGourmetChara(std::int32_t id, std::int32_t no,
                                                              Section section,
                                                              host::CancellationToken token = {});
    static host::Task<host::SpritePtr> LoadSpriteLoginbonusRank(std::int32_t id, Section section,
                                                                host::CancellationToken token = {});
    static host::Task<host::SpritePtr> LoadSpriteAnimal(std::int32_t id, Section section,
                                                        host::CancellationToken token = {});

    // --- Templates --------------------------------------------------------------------
    // A new tracked copy of "Templates/Common/" + T's name under `parent`; not pooled (the
    // section is accepted and not used): its owner destroys it. Null when the copy carries
    // no T (the copy is then given back).
    template <class T>
    static host::Task<host::Ref<T>> InstantiateCommonTemplate(host::Ref<host::GameObject> parent,
                                                              Section section);
    // The parts template "Templates/Parts/" + T's name itself, pooled under `section`; the
    // caller copies it and gives it back with ReleaseObj. Null when it carries no T (the
    // template is then given back and not pooled).
    template <class T>
    static host::Task<host::Ref<T>> LoadPartsTemplate(Section section);

    // --- Dialogs ----------------------------------------------------------------------
    // A new, unparented copy of the dialog template "Dialog/" + T's name. The common message
    // dialog and the web page dialog are built-in templates; every other kind (derived ones
    // too) is a tracked copy from the catalog. Null, logged at Error, when a built-in
    // template is missing or carries no T; the asset system's failures fail the task.
    template <class T>
    static host::Task<host::Ref<T>> LoadDialog();
    // Gives back a closed dialog's catalog copy; built-in ones are left alone.
    static void ReleaseDialog(const host::Ref<DialogParent>& dialog);

    // --- Releases ---------------------------------------------------------------------
    // The first occurrence of `obj` in the section lists (sections in the order in which
    // they first received an object) leaves its list and gives back one hold: a sprite's
    // texture, or the template itself. An object in no list is left alone.
    static void ReleaseObj(const PooledObject& obj);
    static void ReleaseSprite(const host::SpritePtr& sprite);
    // Everything pooled for the owner, in order; the owner's entry goes.
    static void ReleaseSpriteByParent(const Owner& parent);

    // --- Built-in message tables ------------------------------------------------------
    // The table of the language in use, read at once; null for a table without pairs.
    // Throws Pallex::IOException when the language has no table, and what ParseInitialMsg
    // throws; no partial table is answered.
    std::optional<MessageTable> LoadInitialMsg();
    // "InitialMasterData/InitialMsg" followed by the language's member name.
    static std::string InitialMsgResourceName(Configure::LocaleCode lang);
    // One "id<TAB>text" pair a line (lines end at LF, CR or both); the first line without a
    // tab ends the table. The id is decimal (blanks around it and a sign allowed); in the
    // text, backslash-n becomes a line feed and everything else stays. Null for no pair.
    // Throws Pallex::FormatException for an id that is no integer or occurs twice.
    static std::optional<MessageTable> ParseInitialMsg(std::string_view text);

    // --- Looking into the pools -------------------------------------------------------
    // The section's list; null when the section never received an object.
    static const std::vector<PooledObject>* SectionPool(Section section);
    // The owner's list; null when it has no entry.
    static const std::vector<host::SpritePtr>* OwnerPool(const Owner& parent);

    static void ResetForTests();

private:
    static Pallex::ILogger& Log();
    static void AddPool(Section section, PooledObject obj);
    static void AddSpritePool(const Owner& parent, host::SpritePtr sprite);
    static host::SpritePtr MakeSprite(const host::TexturePtr& texture, const std::string& address);
    static std::string TypeName(const std::type_info& type);
    static void LogError(const std::string& message);

    bool isInitialized_ = false;
};

template <class T>
host::Task<host::Ref<T>> ResourceLoader::InstantiateCommonTemplate(host::Ref<host::GameObject> parent,
                                                                   Section) {
    const std::string name = TypeName(typeid(T));
    auto op =
        host::Addressables::InstantiateAsync(AssetAddressHelper::GetCommonTemplateAddress(name), parent);
    host::Ref<host::GameObject> copy = co_await op;
    host::Ref<T> component = copy->template GetComponent<T>();
    if (!component) {
        host::Addressables::ReleaseInstance(copy);
        LogError("InstantiateCommonTemplate: no " + name + " on the template");
    }
    co_return component;
}

template <class T>
host::Task<host::Ref<T>> ResourceLoader::LoadPartsTemplate(Section section) {
    const std::string name = TypeName(typeid(T));
    auto op = host::Addressables::LoadTemplateAsync(AssetAddressHelper::GetPartsTemplateAddress(name));
    host::Ref<host::GameObject> templateObject = co_await op;
    host::Ref<T> component = templateObject->template GetComponent<T>();
    if (!component) {
        host::Addressables::ReleaseTemplate(templateObject);
        LogError("LoadPartsTemplate: no " + name + " on the template");
        co_return component;
    }
    AddPool(section, templateObject);
    co_return component;
}

template <class T>
host::Task<host::Ref<T>> ResourceLoader::LoadDialog() {
    const std::string name = TypeName(typeid(T));
    const std::string address = AssetAddressHelper::GetDialogAddress(name);
    if constexpr (std::is_same_v<T, CommonDialog> || std::is_same_v<T, WebViewDialog>) {
        auto op = host::Resources::LoadTemplateAsync(address);
        host::Ref<host::GameObject> templateObject = co_await op;
        if (!templateObject || !templateObject->template GetComponent<T>()) {
            LogError("LoadDialog: cannot find " + name);
            co_return host::Ref<T>();
        }
        host::Ref<host::GameObject> copy = host::Resources::Instantiate(templateObject);
        host::Ref<T> dialog = copy ? copy->template GetComponent<T>() : host::Ref<T>();
        if (!dialog) {
            if (copy) host::Destroy(host::Ref<host::Object>(copy));
            LogError("LoadDialog: cannot instantiate " + name);
        }
        co_return dialog;
    } else {
        auto op = host::Addressables::InstantiateAsync(address);
        host::Ref<host::GameObject> copy = co_await op;
        host::Ref<T> dialog = copy ? copy->template GetComponent<T>() : host::Ref<T>();
        if (!dialog && copy) {
            host::Addressables::ReleaseInstance(copy);
            LogError("LoadDialog: no " + name + " on the template");
        }
        co_return dialog;
    }
}

}  // namespace Wamelo
