/*
 * Each call reads the asset again and hands out a new object of its own; nothing is kept between
 * calls.
 */
#include "game/app/scenes/WindowsAppInfo.h"

#include "host/assets/Resources.h"

std::shared_ptr<const WindowsAppInfo> WindowsAppInfo::Load() {
    const host::DataAssetPtr asset = host::Resources::LoadDataAsset(ResourceName);
    if (!asset) return nullptr;
    auto info = std::make_shared<WindowsAppInfo>();
    info->identifier = asset->Get("identifier");
    info->version = asset->Get("version");
    return info;
}
