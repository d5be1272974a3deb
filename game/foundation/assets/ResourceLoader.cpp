/*
 * Loads textures from the asset catalog, wraps them in sprites and records every sprite it hands
 * out, so that its texture can be given back later. A sprite belongs either to a section or to an
 * owner object, and the two pools are released by different methods. The numbered and named
 * loaders only build an address and go through one of the two LoadSprite overloads. The file also
 * parses the built-in message table, which is read from built-in resources instead of the catalog.
 */
#include "game/foundation/assets/ResourceLoader.h"

#include "game/foundation/dialogs/DialogParent.h"

#include <algorithm>
#include <limits>

#include "framework/core/Exceptions.h"
#include "framework/core/Logger.h"
#include "game/app/scenes/TextureExtensions.h"
#include "game/foundation/language/LanguageManager.h"
#include "game/foundation/masterdata/MessageText.h"
#include "host/assets/AssetErrors.h"
#include "host/assets/Resources.h"

namespace Wamelo {

namespace {

// Each entry stands for one load to be given back. An object added twice is listed twice and takes
// two releases.
struct Pools {
    // Sections in the order in which they first received an object.
    std::vector<std::pair<ResourceLoader::Section, std::vector<ResourceLoader::PooledObject>>> sections;
    // Owners by their instance id.
    std::map<int, std::vector<host::SpritePtr>> owners;
};

Pools& P() {
    // Created on first use, so the pools do not depend on the order in which static objects are
    // initialised.
    static Pools pools;
    return pools;
}

const host::SpritePtr* AsSprite(const ResourceLoader::PooledObject& obj) {
    return std::get_if<host::SpritePtr>(&obj);
}

// Removes the first occurrence of `obj` from the first section list holding it.
bool TakeFromSections(const ResourceLoader::PooledObject& obj) {
    for (auto& [section, list] : P().sections) {
        auto it = std::find(list.begin(), list.end(), obj);
        if (it == list.end()) continue;
        // One entry goes per call. The section stays in place even when its list becomes empty,
        // which keeps the order of sections stable.
        list.erase(it);
        return true;
    }
    return false;
}

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\v' || c == '\f'; }

// A decimal 32-bit integer with blanks around it and an optional sign.
std::optional<std::int32_t> ParseId(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    if (text.empty()) return std::nullopt;
    bool negative = false;
    // At most one sign is accepted; in "+-5" the second sign fails the digit test below.
    if (text.front() == '+' || text.front() == '-') {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    // A sign with no digits after it is not a number.
    if (text.empty()) return std::nullopt;
    std::int64_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
        // Checked after each digit, so a long run of digits stops far below the 64-bit limit. One
        // above the 32-bit maximum is let through because it is the magnitude of the smallest
        // integer.
        if (value > static_cast<std::int64_t>(std::numeric_limits<std::int32_t>::max()) + 1)
            return std::nullopt;
    }
    if (negative) value = -value;
    // Settles the case left open in the loop: "-2147483648" is accepted and "2147483648" is not.
    if (value < std::numeric_limits<std::int32_t>::min() || value > std::numeric_limits<std::int32_t>::max())
        return std::nullopt;
    return static_cast<std::int32_t>(value);
}

}  // namespace

void ResourceLoader::OnWake() {
    SetIsDestroyOnLoad(false);
    SingletonComponent<ResourceLoader>::OnWake();
}

Pallex::ILogger& ResourceLoader::Log() { return Pallex::Logger::Get<ResourceLoader>(); }

void ResourceLoader::LogError(const std::string& message) { Log().Error(message); }

std::string ResourceLoader::TypeName(const std::type_info& type) { return host::detail::ShortTypeName(type); }

host::SpritePtr ResourceLoader::MakeSprite(const host::TexturePtr& texture, const std::string& address) {
    auto sprite = TextureExtensions::ToSprite(texture);
    // The sprite carries its catalog address as its name, so it can be traced back to its source.
    sprite->SetName(address);
    return sprite;
}

// An unknown address is logged and answered with null, as is a cancelled load but without a log
// entry, so callers must handle null. Other exceptions pass through to whoever awaits the task.
// The address is taken by value because the coroutine needs it after suspending.
host::Task<host::SpritePtr> ResourceLoader::LoadSprite(std::string address, Section section,
                                                       host::CancellationToken token) {
    host::TexturePtr texture;
    try {
        auto op = host::Addressables::LoadTextureAsync(address);
        texture = co_await op;
    } catch (const host::InvalidKeyException& e) {
        Log().Error(e.what());
        co_return nullptr;
    }
    // The token is looked at only once the load has finished. The texture is in no pool yet, so it
    // has to be released here or nothing would ever give it back.
    if (token.IsCancellationRequested()) {
        host::Addressables::Release(texture);
        co_return nullptr;
    }
    auto sprite = MakeSprite(texture, address);
    AddPool(section, sprite);
    co_return sprite;
}

// Ties the sprite to an owner instead of a section. Unlike the section overload it does not catch
// an unknown address, so that exception reaches the awaiting caller.
host::Task<host::SpritePtr> ResourceLoader::LoadSprite(std::string address, Owner parent,
                                                       host::CancellationToken token) {
    // Pool entries are keyed by instance id, and 0 stands for no object, so a sprite stored under
    // it would have no real owner to release it.
    if (parent.InstanceId() == 0) throw Pallex::ArgumentNullException("parent");
    auto op = host::Addressables::LoadTextureAsync(address);
    host::TexturePtr texture = co_await op;
    if (token.IsCancellationRequested()) {
        host::Addressables::Release(texture);
        co_return nullptr;
    }
    auto sprite = MakeSprite(texture, address);
    AddSpritePool(parent, sprite);
    co_return sprite;
}

host::Task<host::SpritePtr> ResourceLoader::LoadSpriteHouseAccessory(std::int32_t no, bool reverse,
                                                                     Section section,
                                                                     host::CancellationToken token) {
    // Like the other section loaders below, this inherits null for an unknown address or a
    // cancelled load, and pools the sprite under the given section.
    co_return co_await LoadSprite(AssetAddressHelper::GetHouseAccessoryAddress(no, reverse), section, token);
}

host::Task<host::SpritePtr> ResourceLoader::LoadSpriteHouseGourmet(std::int32_t no, Section section,
                                                                   host::CancellationToken token) {
    co_return co_await LoadSprite(AssetAddressHelper::GetHouseGourmetAddress(no), section, token);
}

host::Task<host::SpritePtr> ResourceLoader::LoadSpriteShopSale(std::int32_t no, Section section,
                                                               host::CancellationToken token) {
    co_return co_await LoadSprite(AssetAddressHelper::GetShopSaleAddress(no), section, token);
}

host::Task<host::SpritePtr> ResourceLoader::LoadSpriteShopProduct(std::int32_t no, Section section,
                                                                  host::CancellationToken token) {
    co_return co_await LoadSprite(AssetAddressHelper::GetShopProductAddress(no), section, token);
}

host::Task<host::SpritePtr> ResourceLoader::LoadSpriteEventUI(std::string resname, std::int32_t no,
                                                              Section section,
                                                              host::CancellationToken token) {
    // The address is built in the language in use when the coroutine body runs, so the same call
    // can load another picture after a language switch.
    co_return co_await LoadSprite(AssetAddressHelper::GetEventSpriteAddress(resname, no), section, token);
}

host::Task<host::SpritePtr> ResourceLoader::LoadSpriteShopProduct(std::string assetname, Owner parent,
                                                                  host::CancellationToken token) {
    // Goes through the owner overload: an unknown name throws instead of giving null, and the
    // sprite is released with its parent.
    co_return co_await LoadSprite(AssetAddressHelper::GetShopProductAddress(assetname), std::move(parent),
                                  token);
}

host::Task<host::SpritePtr> ResourceLoader::LoadSpriteShopTab(std::string assetname, Owner parent,
                                                              host::CancellationToken token) {
    co_return co_await LoadSprite(AssetAddressHelper::GetShopTabAddress(assetname), std::move(parent), token);
}

host::Task<host::SpritePtr> ResourceLoader::LoadSpriteIcon(ItemCategory category, std::int32_t no,
                                                           Section section, host::CancellationToken token) {
    // Section-bound icons have to be given back one by one through ReleaseSprite or ReleaseObj.
    co_return co_await LoadSprite(AssetAddressHelper::GetIconAddress(category, no), section, token);
}

host::Task<host::SpritePtr> ResourceLoader::LoadSpriteIcon(ItemCategory category, std::int32_t no,
                                                           Owner parent, host::CancellationToken token) {
    // Owner-bound icons are given back together by ReleaseSpriteByParent; ReleaseSprite does not
    // find them.
    co_return co_await LoadSprite(AssetAddressHelper::GetIconAddress(category, no), std::move(parent), token);
}

host::Task<host::SpritePtr> ResourceLoader::LoadSpriteTobimoMofuri(std::int32_t id, std::int32_t no,
                                                                   Section section,
                                                                   host::CancellationToken token) {
    // id is the animation number and no the frame within it: 5001 and 1 load frame 3.
    co_return co_await LoadSprite(AssetAddressHelper::GetTobimoMofuriAddress(id, no), section, token);
}

host::Task<host::SpritePtr> ResourceLoader::LoadSpriteGhost(std::int32_t id, std::int32_t no, Section section,
                                                            host::CancellationToken token) {
    // id and no are simply added here, so 10 and 1 load frame 11.
    co_return co_await LoadSprite(AssetAddressHelper::GetGhostAddress(id, no), section, token);
}

host::Task<host::SpritePtr> ResourceLoader::LoadSpriteGourmetChara(std::int32_t id, std::int32_t no,
                                                                   Section section,
                                                                   host::CancellationToken token) {
    co_return co_await LoadSprite(AssetAddressHelper::GetGourmetCharaAddress(id, no), section, token);
}

host::Task<host::SpritePtr> ResourceLoader::LoadSpriteLoginbonusRank(std::int32_t id, Section section,
                                                                     host::CancellationToken token) {
    co_return co_await LoadSprite(AssetAddressHelper::GetLoginbonusRankAddress(id), section, token);
}

host::Task<host::SpritePtr> ResourceLoader::LoadSpriteAnimal(std::int32_t id, Section section,
                                                             host::CancellationToken token) {
    co_return co_await LoadSprite(AssetAddressHelper::GetAnimalAddress(id), section, token);
}

// Sections are searched linearly and a new one is appended at the end, which gives the order in
// which releases search them. Duplicates are kept on purpose of the count: each entry matches one
// release.
void ResourceLoader::AddPool(Section section, PooledObject obj) {
    auto& sections = P().sections;
    auto it = std::find_if(sections.begin(), sections.end(),
                           [&](const auto& entry) { return entry.first == section; });
    if (it == sections.end()) {
        sections.emplace_back(section, std::vector<PooledObject>{});
        it = std::prev(sections.end());
    }
    it->second.push_back(std::move(obj));
}

void ResourceLoader::AddSpritePool(const Owner& parent, host::SpritePtr sprite) {
    // Creates the owner's list on its first sprite. Only the id is stored, so the pool does not
    // keep the owner alive.
    P().owners[parent.InstanceId()].push_back(std::move(sprite));
}

void ResourceLoader::ReleaseObj(const PooledObject& obj) {
    // The pool entry decides whether anything is released. An object that was never pooled, or
    // whose entries are used up, is left alone, so a repeated call does not release a texture
    // twice.
    if (!TakeFromSections(obj)) return;
    if (const host::SpritePtr* sprite = AsSprite(obj)) {
        if (*sprite) host::Addressables::Release((*sprite)->texture());
    } else {
        // Whatever is not a sprite is a template, which goes back to the catalog by its own call.
        host::Addressables::ReleaseTemplate(std::get<host::Ref<host::GameObject>>(obj));
    }
}

void ResourceLoader::ReleaseSprite(const host::SpritePtr& sprite) {
    if (!sprite) return;
    // Searches the section pools only; a sprite loaded for an owner is not found and stays loaded.
    if (!TakeFromSections(PooledObject(sprite))) return;
    host::Addressables::Release(sprite->texture());
}

void ResourceLoader::ReleaseSpriteByParent(const Owner& parent) {
    auto it = P().owners.find(parent.InstanceId());
    if (it == P().owners.end()) return;
    // The list is moved out and its entry erased before the first release, so a repeated call for
    // the same owner finds nothing left to release.
    const std::vector<host::SpritePtr> sprites = std::move(it->second);
    P().owners.erase(it);
    for (const auto& sprite : sprites)
        if (sprite) host::Addressables::Release(sprite->texture());
}

// Null means the section never received an object, while an empty list means all of its objects
// were released. The pointer should not be kept: adding a new section can move the lists.
const std::vector<ResourceLoader::PooledObject>* ResourceLoader::SectionPool(Section section) {
    for (const auto& [s, list] : P().sections)
        if (s == section) return &list;
    return nullptr;
}

const std::vector<host::SpritePtr>* ResourceLoader::OwnerPool(const Owner& parent) {
    auto it = P().owners.find(parent.InstanceId());
    // Looks the owner up without creating an entry, as operator[] would. The pointer ends with the
    // owner's release.
    return it == P().owners.end() ? nullptr : &it->second;
}

std::string ResourceLoader::InitialMsgResourceName(Configure::LocaleCode lang) {
    return "InitialMasterData/InitialMsg" + Configure::LocaleCodeName(lang);
}

// Reads lines of the form id, tab, message. Bad or repeated ids throw instead of being skipped,
// and a text without a single entry gives none rather than an empty table.
std::optional<ResourceLoader::MessageTable> ResourceLoader::ParseInitialMsg(std::string_view text) {
    MessageTable table;
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t end = text.find_first_of("\r\n", pos);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view line = text.substr(pos, end - pos);
        // A line ends at LF, CR or CR LF.
        pos = end;
        if (pos < text.size() && text[pos] == '\r') ++pos;
        // The LF is skipped either when it ended the line itself or when it follows the CR just
        // skipped. After "\n\n" only one is consumed, so the second forms an empty line.
        if (pos < text.size() && text[pos] == '\n' && (pos == end || text[end] == '\r')) ++pos;

        const std::size_t tab = line.find('\t');
        // The first line without a tab, an empty one included, ends the table; whatever follows is
        // not read.
        if (tab == std::string_view::npos) break;
        const auto id = ParseId(line.substr(0, tab));
        if (!id)
            throw Pallex::FormatException("Message id '" + std::string(line.substr(0, tab)) +
                                          "' is no integer");
        // Only the first tab separates, so further tabs belong to the message. emplace leaves an
        // existing id untouched and reports it, which is how duplicates are noticed.
        if (!table.emplace(*id, ConvertLineBreaks(line.substr(tab + 1))).second)
            throw Pallex::FormatException("Message id " + std::to_string(*id) + " occurs twice");
    }
    if (table.empty()) return std::nullopt;
    return table;
}

std::optional<ResourceLoader::MessageTable> ResourceLoader::LoadInitialMsg() {
    const std::string name = InitialMsgResourceName(LanguageManager::CurrentLocaleCode());
    const auto text = host::Resources::LoadText(name);
    // A missing resource throws, whereas one without entries comes back as none, so callers can
    // tell the two apart.
    if (!text) throw Pallex::IOException("No built-in message table " + name);
    return ParseInitialMsg(*text);
}

// Forgets the entries without releasing their textures or templates.
void ResourceLoader::ResetForTests() { P() = Pools{}; }

void ResourceLoader::ReleaseDialog(const host::Ref<DialogParent>& dialog) {
    // The two built-in kinds are recognised by their exact type; derived kinds come from the
    // catalog like every other dialog.
    if (dialog.InstanceId() == 0) return;
    // A handle can carry an id although its dialog no longer exists; then there is no instance to
    // release.
    if (auto* d = dialog.Get()) {
        const std::string type = d->TypeName();
        if (type == "CommonDialog" || type == "WebViewDialog") return;
        host::Addressables::ReleaseInstance(d->GameObjectRef());
    }
}

}  // namespace Wamelo
