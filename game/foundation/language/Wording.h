// A template's fixed word or sentence, written once for each interface language, for the
// words the message table has no id for; and the words several templates share.
#pragma once

namespace Wamelo {

struct Wording {
    const char* ja;
    const char* en;
    const char* tw;
};

// The wording in the language in use: Japanese until one is chosen. A template asks while
// it builds, so a screen built after a language change shows the new language.
const char* InLanguage(const Wording& wording);

namespace Wordings {
inline constexpr Wording WatchVideo{"動画を見る", "Watch a video", "觀看影片"};
inline constexpr Wording UseSkipTicket{"スキップ券を使う", "Use a skip ticket", "使用跳過券"};
inline constexpr Wording GetAll{"一括受取", "Get all", "全部領取"};
inline constexpr Wording Cancel{"やめる", "Cancel", "取消"};
inline constexpr Wording Sell{"売る", "Sell", "出售"};
inline constexpr Wording Remake{"リメイク", "Remake", "改造"};
inline constexpr Wording Close{"閉じる", "Close", "關閉"};
inline constexpr Wording Back{"もどる", "Back", "返回"};
inline constexpr Wording Menu{"メニュー", "Menu", "選單"};
inline constexpr Wording Share{"シェア", "Share", "分享"};
inline constexpr Wording Delete{"削除", "Delete", "刪除"};
}  // namespace Wordings

}  // namespace Wamelo
