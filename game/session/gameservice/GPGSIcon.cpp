/*
 * Keeps the sprite and the remembered sign-in state in step, so that a tap logs in only while
 * signed out.
 */
#include "game/session/gameservice/GPGSIcon.h"

#include "game/session/gameservice/SocialGameServiceManager.h"

namespace Wamelo {

void GPGSIcon::ChangeIcon(bool isSuccess) {
    if (!_image) return;
    _image->SetSprite(isSuccess ? _signInIcon : _signOutIcon);
    _isLogin = isSuccess;
}

void GPGSIcon::OnTapIcon() {
    if (!_isLogin) SocialGameServiceManager::Login();
}

}  // namespace Wamelo
