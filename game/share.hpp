// Sharing a score: the message, the web-intent link and the thread that
// asks the desktop to open it.
//
// The endpoint and the game's page are the two settings of the share link;
// they live here and nowhere else.
#pragma once

#include <string>
#include <string_view>

namespace frostrun {

/// Scheme and host of the web intent that receives the message.
inline constexpr std::string_view kShareEndpoint = "https://twitter.com";
/// The address of the game's web page, the last words of the message.
inline constexpr std::string_view kGamePage = "https://frostrun.example.org/";

/// Opens a link for the user (the platform's `openUrl` in the game).
using UrlOpener = void (*)(const std::string& url);

/// "I just scored <score> points in Frostrun! <page>".
std::string shareMessage(std::string_view score);

/// The endpoint + "/intent/tweet?hashtags=Frostrun&text=" + the message,
/// percent-encoded.
std::string shareLink(std::string_view score);

/// Starts a detached thread that builds the link from its own copy of
/// `score` and hands it to `opener`; returns at once.
void startShare(std::string score, UrlOpener opener);

}  // namespace frostrun
