// The progress bar of a bulk download of remote content, with an optional backdrop drawn
// just below it that blocks the screen underneath, and the process-wide mark that a download
// is up (the pinch-zoom views ignore pinches meanwhile). One is made from its template for
// each download and destroyed when it ends. Main thread.
#pragma once

#include "game/foundation/components/SingletonComponent.h"
#include "host/engine/GameObject.h"
#include "host/ui/Selectable.h"

namespace Wamelo {

class DownloadBar : public SingletonComponent<DownloadBar> {
public:
    static constexpr const char* TemplateAddress = "Templates/Common/DownloadBar";

    // Set in the template.
    host::Ref<host::Slider> slider;
    // The backdrop's template; none for a bar without one.
    host::Ref<host::GameObject> backTemplate;
    // The backdrop in use, or none.
    host::Ref<host::GameObject> backObj;

    static bool IsDownloading() { return isDownloading_; }
    static void SetIsDownloading(bool value) { isDownloading_ = value; }

    // The slider's value; the downloader writes its progress here.
    float Value() const;
    void SetValue(float value);

    // Marks a download as up; with `backOn` and a backdrop template, puts a backdrop under the
    // bar's parent at the bar's place among its siblings, the bar right after it.
    void Init(bool backOn);

    // Removes the backdrop and clears the mark.
    void OnDestroyed() override;

    // Makes the program's template of the bar (slider from 0 to 1, a full-screen backdrop)
    // known to the asset system under TemplateAddress.
    static void RegisterTemplate();

    static void ResetForTests() { isDownloading_ = false; }

private:
    static inline bool isDownloading_ = false;
};

}  // namespace Wamelo
