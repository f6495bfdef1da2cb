// Opening a link in the default web browser.
#pragma once

#include <string>

namespace platform {

/// Asks the operating system shell to open `url` and waits for nothing but
/// the request: Windows `ShellExecuteW` with the verb "open"; elsewhere the
/// desktop's opener (`xdg-open`, `open` on macOS) started with an argument
/// vector, never through a shell, so the text of the link cannot become a
/// command. The outcome is ignored. Blocks the calling thread while the
/// opener starts; call it from a thread of its own.
void openUrl(const std::string& url) noexcept;

/// Starts a detached thread that opens `url` (a copy of it) as above.
void openUrlInBackground(std::string url);

}  // namespace platform
