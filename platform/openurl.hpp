// Opening a link in the default web browser.
//
// Windows: `ShellExecuteW` with the verb "open", no owner window, no
// parameters, no directory, the normal show state. Elsewhere the desktop's
// opener (`xdg-open`; `open` on macOS) is started with an argument vector,
// never through a shell, so the text of a link can never become a command.
// The outcome is ignored either way. The `...With` forms take the operating
// system call as an argument, so tests can see exactly what would be asked.
#pragma once

#include <string>

#ifdef _WIN32
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#else
#include <spawn.h>
#endif

namespace platform {

#ifdef _WIN32
using ShellExecuteFunction = HINSTANCE(WINAPI*)(HWND, LPCWSTR, LPCWSTR, LPCWSTR, LPCWSTR, INT);
void openUrlWith(const std::string& url, ShellExecuteFunction shellExecute) noexcept;
#else
using SpawnFunction = int (*)(pid_t*, const char*, const posix_spawn_file_actions_t*, const posix_spawnattr_t*,
                              char* const[], char* const[]);
/// Starts the opener through `spawn` (posix_spawnp's signature) and waits for it.
void openUrlWith(const std::string& url, SpawnFunction spawn) noexcept;
#endif

/// Opens `url` with the real operating system call. Blocks while the request
/// is made: call it from a thread of its own.
void openUrl(const std::string& url) noexcept;

/// Starts a detached thread that opens `url` (its own copy) as above.
void openUrlInBackground(std::string url);

}  // namespace platform
