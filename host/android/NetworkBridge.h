// The Android half's network bridge over the host's HTTP client: each transfer runs on a
// thread of its own (threads are kept and reused for later transfers) and reports to the listener it was given ("notifyReceived" when the
// head of the answer is in, "notifyComplete" at the end), as the real half does.
//   - Headers go out exactly as given (keys/values JSON); a proxy host, when given, is
//     used with its port.
//   - The host's rules hold: https, plain http to loopback only, TLS checks on, no
//     redirects followed.
//   - Repeated answer header names are joined with ", ".
//   - A file download goes to a temporary file beside the target, renamed on success; on
//     failure it is renamed only where no file was, else dropped, so a caller's file is
//     never replaced by a failed download.
#pragma once

namespace host::android {

class NetworkBridge {
public:
    static constexpr const char* ClassName = "com.drovik.pallex.network.EngineBridge";
    static constexpr const char* ResultClassName = "com.drovik.pallex.network.Result";

    // Registers the class under its name (with a constructor without arguments).
    static void Install();
    // Cancels every running transfer and waits for the bridge's threads to end.
    static void StopAll();
};

}  // namespace host::android
