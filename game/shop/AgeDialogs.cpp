/*
 * Builds the purchase dialogs for birth month, guardian's consent and spending limit, and runs the
 * conversations around them. The BillingManager entry points start a coroutine and return without
 * a result; the coroutine opens a dialog through Open, waits for it, then fills in its values or
 * attaches its handler. Answers come back through the callbacks passed in. The birth month takes
 * three steps: entry, confirmation and a completion notice, after which the caller receives the
 * month as text. Static wording comes from the table in this code, while amounts, year and age use
 * master data messages.
 */
#include "game/shop/AgeDialogs.h"

#include <cstdio>
#include <exception>
#include <span>
#include <utility>

#include "framework/core/Logger.h"
#include "game/foundation/dialogs/DialogManager.h"
#include "game/foundation/language/LanguageManager.h"
#include "game/foundation/masterdata/WameloMasterData.h"
#include "game/foundation/sound/SoundManager.h"
#include "game/foundation/widgets/SceneWidgets.h"
#include "game/shop/BillingManager.h"
#include "game/shop/ShopText.h"
#include "host/assets/Addressables.h"
#include "host/tasks/Awaitables.h"

namespace Wamelo {

namespace {

using ShopText::Fill;

// The number goes in as plain digits without separators: 10000 becomes "10000" inside the
// message's currency wording.
std::string Amount(std::int32_t msgId, std::int32_t amount) {
    return Fill(WameloMasterData::GetMessage(msgId), {std::to_string(amount)});
}

Pallex::ILogger& Log() {
    // Looked up on the first call and kept for the rest of the run.
    static Pallex::ILogger& logger = Pallex::Logger::Get("BillingManager");
    return logger;
}

// The template's own words, as authored for each interface language.
struct Words {
    // The tables in WordsFor fill these fields by position. All have the same type, so a string
    // added or moved in one place alone would shift the later texts without a compile error, and a
    // table that is too short leaves null pointers at its end.
    const char* birthTitle;
    const char* birthText;
    const char* confirmTitle;
    const char* confirmText;
    const char* consentTitle;
    const char* consentText;
    const char* overTitle;
    const char* overText;
    // This and the next two caption the amount rows that the consent and over-limit dialogs share.
    const char* limit;
    const char* spent;
    const char* price;
    const char* ok;
    const char* close;
    // The consent dialog puts these two on its buttons in place of ok and close.
    const char* agree;
    const char* disagree;
};

// The tables are static, so the returned reference and its strings outlive the dialogs built from
// them.
const Words& WordsFor(Configure::LocaleCode code) {
    static const Words ja{"生年月の登録", "生年月を選んでください。", "生年月の確認", "この生年月で登録します。よろしいですか？",
                          "保護者の同意", "保護者の同意を得ていますか？", "購入上限", "今月の購入上限を超えるため購入できません。",
                          "今月の上限", "今月の購入額", "今回の購入額", "OK", "とじる", "同意を得ている", "同意を得ていない"};
    static const Words en{"Birth month", "Please choose your birth month.", "Confirm birth month",
                          "Register this birth month?", "Guardian's consent", "Do you have your guardian's consent?",
                          "Spending limit", "This purchase would go over this month's limit.", "Monthly limit",
                          "Spent this month", "This purchase", "OK", "Close", "I have consent", "I do not"};
    static const Words tw{"登錄出生年月", "請選擇出生年月。", "確認出生年月", "以此出生年月登錄嗎？", "監護人同意",
                          "是否已取得監護人同意？", "購買上限", "超過本月購買上限，無法購買。", "本月上限", "本月購買金額",
                          "本次購買金額", "確定", "關閉", "已取得同意", "未取得同意"};
    switch (code) {
        case Configure::LocaleCode::EN: return en;
        case Configure::LocaleCode::TW: return tw;
        // Any language without a table of its own falls back to Japanese.
        default: return ja;
    }
}

// Adds the bottom row of buttons, OK on the right and close on the left, and ties them to the
// dialog's own handlers. A null ok leaves that button out.
template <class T>
void Buttons(const host::Ref<host::GameObject>& root, const host::Ref<T>& self, const char* ok, const char* close) {
    if (ok)
        SceneButton(root, "OkButton", host::Rect(470, 60, 380, 140), ok, [self] {
            if (self) self->OnClickOK();
        });
    SceneButton(root, "CloseButton", host::Rect(50, 60, 380, 140), close, [self] {
        if (self) self->OnClickCloseButton();
    });
}

// A dropdown the player taps open: a face that takes the tap and the chosen entry's text on it.
host::Ref<host::Dropdown> Picker(const host::Ref<host::GameObject>& parent, const char* name, host::Rect r) {
    auto object = host::CreateAt(parent, name, r);
    object->AddComponent<host::Image>();
    auto dropdown = object->AddComponent<host::Dropdown>();
    // The caption covers the whole face and starts empty; the dropdown writes the chosen entry
    // into it.
    dropdown->SetCaptionText(SceneLabel(object, "Label", host::Rect(0, 0, r.width, r.height), ""));
    return dropdown;
}

host::Ref<host::GameObject> BuildBirthMonth(const host::Ref<host::GameObject>& parent, std::span<const std::uint8_t>) {
    // The language is read while the dialog is being built, so one that is already open keeps its
    // words when the language changes.
    const Words& w = WordsFor(LanguageManager::CurrentLocaleCode());
    auto root = host::CreateAt(parent, "BirthMonthDialog", host::Rect(90, 560, 900, 800));
    root->AddComponent<host::Image>();
    auto dialog = root->AddComponent<BirthMonthDialog>();
    SceneLabel(root, "Title", host::Rect(50, 680, 800, 100), w.birthTitle);
    SceneLabel(root, "Text", host::Rect(50, 560, 800, 100), w.birthText);
    auto pickerObject = host::CreateAt(root, "Birthday", host::Rect(50, 300, 800, 200));
    auto picker = pickerObject->AddComponent<BirthdayDropDown>();
    picker->_yearsDropdown = Picker(pickerObject, "Years", host::Rect(0, 100, 390, 100));
    picker->_monthDropdown = Picker(pickerObject, "Month", host::Rect(410, 100, 390, 100));
    host::Ref<BirthdayDropDown> pickerRef = picker;
    // This button confirms the entry. It calls the picker, whose event reaches the dialog through
    // the listener added in BirthMonthDialog::Start.
    SceneButton(pickerObject, "RegisterButton", host::Rect(200, 0, 400, 90), w.ok, [pickerRef] {
        if (pickerRef) pickerRef->OnTapRegisterButton();
    });
    dialog->_birthdayDropDown = pickerRef;
    // No OK button here, because the picker's register button takes that role.
    Buttons(root, host::Ref<BirthMonthDialog>(dialog), nullptr, w.close);
    return root;
}

host::Ref<host::GameObject> BuildConfirm(const host::Ref<host::GameObject>& parent, std::span<const std::uint8_t>) {
    const Words& w = WordsFor(LanguageManager::CurrentLocaleCode());
    auto root = host::CreateAt(parent, "ConfimBirthMonthDialog", host::Rect(90, 560, 900, 800));
    root->AddComponent<host::Image>();
    auto dialog = root->AddComponent<ConfimBirthMonthDialog>();
    SceneLabel(root, "Title", host::Rect(50, 680, 800, 100), w.confirmTitle);
    SceneLabel(root, "Text", host::Rect(50, 560, 800, 100), w.confirmText);
    // Year and age stay empty until SetBirMonth fills them, after the dialog has opened.
    dialog->_year = SceneLabel(root, "Year", host::Rect(50, 420, 800, 100), "");
    dialog->_age = SceneLabel(root, "Age", host::Rect(50, 300, 800, 100), "");
    Buttons(root, host::Ref<ConfimBirthMonthDialog>(dialog), w.ok, w.close);
    return root;
}

// Common layout of the consent and over-limit dialogs: title, text and three rows with the caption
// on the left and the amount on the right. T must have the fields _limitPrice, _monthPrice and
// _purchaseAmount; its SetView writes the amounts later.
template <class T>
host::Ref<host::GameObject> BuildAmounts(const host::Ref<host::GameObject>& parent, const char* name,
                                         const char* title, const char* text, const char* ok, const char* close) {
    const Words& w = WordsFor(LanguageManager::CurrentLocaleCode());
    auto root = host::CreateAt(parent, name, host::Rect(90, 460, 900, 1000));
    root->AddComponent<host::Image>();
    auto dialog = root->template AddComponent<T>();
    SceneLabel(root, "Title", host::Rect(50, 880, 800, 100), title);
    SceneLabel(root, "Text", host::Rect(50, 720, 800, 140), text);
    SceneLabel(root, "LimitCaption", host::Rect(50, 580, 400, 100), w.limit);
    dialog->_limitPrice = SceneLabel(root, "LimitPrice", host::Rect(450, 580, 400, 100), "");
    SceneLabel(root, "MonthCaption", host::Rect(50, 460, 400, 100), w.spent);
    dialog->_monthPrice = SceneLabel(root, "MonthPrice", host::Rect(450, 460, 400, 100), "");
    SceneLabel(root, "AmountCaption", host::Rect(50, 340, 400, 100), w.price);
    dialog->_purchaseAmount = SceneLabel(root, "PurchaseAmount", host::Rect(450, 340, 400, 100), "");
    Buttons(root, host::Ref<T>(dialog), ok, close);
    return root;
}

host::Ref<host::GameObject> BuildConsent(const host::Ref<host::GameObject>& parent, std::span<const std::uint8_t>) {
    const Words& w = WordsFor(LanguageManager::CurrentLocaleCode());
    // Agreeing takes the OK position and disagreeing the close position, which is why
    // ConsentConversation passes its refusal handler as the close action.
    return BuildAmounts<ParentConfimDialog>(parent, "ParentConfimDialog", w.consentTitle, w.consentText, w.agree,
                                            w.disagree);
}

host::Ref<host::GameObject> BuildOverLimit(const host::Ref<host::GameObject>& parent, std::span<const std::uint8_t>) {
    const Words& w = WordsFor(LanguageManager::CurrentLocaleCode());
    return BuildAmounts<PayShopOverLimitDialog>(parent, "PayShopOverLimitDialog", w.overTitle, w.overText, w.ok,
                                                w.close);
}

// The dialog of kind T on the stack, or null when it could not be made (logged).
template <class T>
host::Task<host::Ref<T>> Open(DialogParent::Action onClose, DialogParent::Action onOk) {
    // Covers both the creation and the wait, so a std::exception from either ends in the log and a
    // null reference. Callers must test the result before using it.
    try {
        // Named before the wait: a temporary in the awaited expression may be destroyed twice.
        auto creating = DialogManager::Create<T>(std::move(onClose), std::move(onOk));
        co_return co_await creating;
    } catch (const std::exception& e) {
        Log().Error(std::string("A purchase dialog could not be opened: ") + e.what());
    }
    co_return host::Ref<T>();
}

// Asks for the guardian's consent. Agreement runs onTapOk; refusal closes the question, shows a
// notice and leaves onTapNg to that notice.
host::Task<void> ConsentConversation(std::int32_t limitPrice, std::int32_t monthPrice, std::int32_t purchaseAmount,
                                     BillingManager::Action onTapOk, BillingManager::Action onTapNg) {
    // Captures a copy of onTapNg, so the branch for a dialog that failed to open can still call
    // the original.
    auto disagreement = [onTapNg] {
        DialogManager::Close(nullptr);
        // Opened after the close, so the notice takes the place of the question instead of lying
        // on top of it. An empty onTapNg is replaced by a callback that does nothing.
        host::Forget(DialogManager::CreateCommonDialogOk(BillingManager::_msgParentConfimHeader,
                                                         BillingManager::_msgParentConfimWord,
                                                         onTapNg ? onTapNg : [] {}));
    };
    auto opening = Open<ParentConfimDialog>(disagreement, onTapOk);
    auto dialog = co_await opening;
    if (!dialog) {
        // Without the question there is no consent.
        if (onTapNg) onTapNg();
        co_return;
    }
    dialog->SetView(limitPrice, monthPrice, purchaseAmount);
}

host::Task<void> OverLimitConversation(std::int32_t limitPrice, std::int32_t monthPrice,
                                       std::int32_t purchaseAmount) {
    // Both actions are null because this dialog only informs: the caller learns neither which
    // button was tapped nor whether the dialog opened.
    auto opening = Open<PayShopOverLimitDialog>(nullptr, nullptr);
    auto dialog = co_await opening;
    if (dialog) dialog->SetView(limitPrice, monthPrice, purchaseAmount);
}

host::Task<void> BirthMonthConversation(std::function<void(const std::string&)> onCompleted,
                                        BillingManager::Action onCancelled) {
    // onCancelled is copied into the dialog, not moved, because the failure branch below needs it
    // too. A dialog that cannot open therefore counts as a cancellation.
    auto opening = Open<BirthMonthDialog>(onCancelled, nullptr);
    auto entry = co_await opening;
    if (!entry) {
        if (onCancelled) onCancelled();
        co_return;
    }
    // The coroutine ends once this handler is installed, and the remaining steps run from button
    // taps. The lambdas therefore hold onCompleted and the chosen values by copy, not by reference
    // to the coroutine's locals.
    auto confirm = [onCompleted](std::int32_t year, std::int32_t month, std::int32_t age) {
        SoundManager::PlaySe(SoundManager::WameloSE::OK);
        // Runs on the confirmation's OK. Leaving the confirmation any other way does not reach
        // onCompleted.
        auto registered = [onCompleted, year, month] {
            SoundManager::PlaySe(SoundManager::WameloSE::OK);
            // Two closes for two dialogs: the confirmation on top, then the entry dialog beneath
            // it. With one, the entry would remain under the completion notice.
            DialogManager::Close(nullptr);
            DialogManager::Close(nullptr);
            char text[32];
            // The month is padded to two digits, so year 2010 and month 4 give "2010-04". The
            // confirmation text below uses the unpadded "4".
            std::snprintf(text, sizeof text, "%d-%02d", year, month);
            host::Forget(DialogManager::CreateCommonDialogOk(
                BillingManager::_msgBirthdayRegisterCompleteHeader, BillingManager::_msgBirthdayRegisterCompleteWord,
                [onCompleted, birthMonth = std::string(text)] {
                    // The caller hears of the month from the notice's callback, not at the moment
                    // of confirmation.
                    SoundManager::PlaySe(SoundManager::WameloSE::OK);
                    if (onCompleted) onCompleted(birthMonth);
                }));
        };
        // This coroutine lambda captures nothing and takes its values as parameters, which are
        // copied into the coroutine's frame. The lambda object itself is gone at the end of the
        // statement, so captures would dangle after the first suspension.
        host::Forget([](std::int32_t y, std::int32_t m, std::int32_t a,
                        BillingManager::Action onRegistered) -> host::Task<void> {
            auto opening = Open<ConfimBirthMonthDialog>(nullptr, std::move(onRegistered));
            auto dialog = co_await opening;
            // When the confirmation could not be opened, the entry dialog stays as it is and the
            // player can register again.
            if (dialog)
                dialog->SetBirMonth(Fill(WameloMasterData::GetMessage(10179), {std::to_string(y), std::to_string(m)}),
                                    Fill(WameloMasterData::GetMessage(10178), {std::to_string(a)}));
        }(year, month, age, registered));
    };
    // A handler that was already set is kept and runs before the confirmation opens. The move
    // empties the field, which the next statement fills again.
    auto before = std::move(entry->OnRegister);
    entry->OnRegister = [before, confirm](std::int32_t y, std::int32_t m, std::int32_t a) {
        if (before) before(y, m, a);
        confirm(y, m, a);
    };
}

}  // namespace

void BirthMonthDialog::Start() {
    // Without a picker no listener is added, so the builder has to set the field before Start
    // runs.
    if (!_birthdayDropDown) return;
    _birthdayDropDown->OnRegister.AddListener([self = host::Ref<BirthMonthDialog>(this)](int y, int m, int a) {
        if (self) self->Register(y, m, a);
    });
}

void BirthMonthDialog::Register(std::int32_t year, std::int32_t month, std::int32_t age) {
    // Passes the picker's values on to whoever set OnRegister; with no handler set, the tap has no
    // effect.
    if (OnRegister) OnRegister(year, month, age);
}

// Takes finished sentences; the birth month conversation has already put the numbers into the
// messages.
void ConfimBirthMonthDialog::SetBirMonth(const std::string& ym, const std::string& age) {
    if (_year) _year->SetText(ym);
    if (_age) _age->SetText(age);
}

// Writes the month's limit, the sum already spent and the price of this purchase, all with the
// same currency message. A label that is not set is skipped.
void ParentConfimDialog::SetView(std::int32_t limitPrice, std::int32_t monthPrice, std::int32_t purchaseAmount) {
    if (_limitPrice) _limitPrice->SetText(Amount(CurrencyUnitMsgID, limitPrice));
    if (_monthPrice) _monthPrice->SetText(Amount(CurrencyUnitMsgID, monthPrice));
    if (_purchaseAmount) _purchaseAmount->SetText(Amount(CurrencyUnitMsgID, purchaseAmount));
}

// Same three amounts in the same order as the consent dialog; no comparison with the limit happens
// here, so the caller must have decided that already.
void PayShopOverLimitDialog::SetView(std::int32_t limitPrice, std::int32_t monthPrice, std::int32_t purchaseAmount) {
    if (_limitPrice) _limitPrice->SetText(Amount(CurrencyUnitMsgID, limitPrice));
    if (_monthPrice) _monthPrice->SetText(Amount(CurrencyUnitMsgID, monthPrice));
    if (_purchaseAmount) _purchaseAmount->SetText(Amount(CurrencyUnitMsgID, purchaseAmount));
}

void BirthMonthDialog::RegisterTemplate() { host::Addressables::RegisterTemplate(TemplateAddress, BuildBirthMonth); }
void ConfimBirthMonthDialog::RegisterTemplate() { host::Addressables::RegisterTemplate(TemplateAddress, BuildConfirm); }
void ParentConfimDialog::RegisterTemplate() { host::Addressables::RegisterTemplate(TemplateAddress, BuildConsent); }
void PayShopOverLimitDialog::RegisterTemplate() {
    host::Addressables::RegisterTemplate(TemplateAddress, BuildOverLimit);
}

// Registers the builders of all four dialogs in one call, which belongs before the first of them
// is requested.
void RegisterAgeDialogTemplates() {
    BirthMonthDialog::RegisterTemplate();
    ConfimBirthMonthDialog::RegisterTemplate();
    ParentConfimDialog::RegisterTemplate();
    PayShopOverLimitDialog::RegisterTemplate();
}

// Returns without an answer; the decision arrives through OnTapOk or OnTapNG. The callbacks are
// moved into the coroutine, which keeps them alive after this call.
void BillingManager::CreateParentConfimDialog(std::int32_t limitPrice, std::int32_t monthPrice,
                                              std::int32_t purchaseAmount, Action OnTapOk, Action OnTapNG) {
    host::Forget(ConsentConversation(limitPrice, monthPrice, purchaseAmount, std::move(OnTapOk), std::move(OnTapNG)));
}

void BillingManager::CreateOverLimitDialog(std::int32_t limitPrice, std::int32_t monthPrice,
                                           std::int32_t purchaseAmount) {
    host::Forget(OverLimitConversation(limitPrice, monthPrice, purchaseAmount));
}

// OnCompleted receives the month as "2010-04" after the completion notice; OnCancelled also runs
// when the entry dialog could not be opened.
void BillingManager::CreateBirthMonthDialog(std::function<void(const std::string&)> OnCompleted, Action OnCancelled) {
    host::Forget(BirthMonthConversation(std::move(OnCompleted), std::move(OnCancelled)));
}

}  // namespace Wamelo
