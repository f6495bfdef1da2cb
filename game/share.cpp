// The share message, its link and the share thread.
#include "game/share.hpp"

#include <thread>

#include "platform/percent.hpp"

namespace frostrun {

std::string shareMessage(std::string_view score) {
    std::string message = "I just scored ";
    message += score;
    message += " points in Frostrun! ";
    message += kGamePage;
    return message;
}

std::string shareLink(std::string_view score) {
    std::string link(kShareEndpoint);
    link += "/intent/tweet?hashtags=Frostrun&text=";
    // Only the message is percent-encoded. The endpoint and the fixed query prefix go in as they
    // stand.
    link += platform::percentEncode(shareMessage(score));
    return link;
}

void startShare(std::string score, UrlOpener opener) {
    // The lambda owns its moved copy of the score, so the thread does not depend on the caller's
    // string. It is detached, so nothing joins it.
    std::thread([copy = std::move(score), opener] { opener(shareLink(copy)); }).detach();
}

}  // namespace frostrun
