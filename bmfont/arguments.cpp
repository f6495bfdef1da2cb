// getArguments: see arguments.hpp.
#include "bmfont/arguments.hpp"

#include "platform/textlines.hpp"
#include "platform/utf8.hpp"

namespace bmfont {

namespace {

// The key being gathered before its equals sign. Whether its trimmed form is
// empty is asked at every white-space byte, so the answer is kept: the bytes
// already known to be White_Space characters are not decoded again.
class PendingKey {
public:
    std::string text;

    bool hasText() {
        while (!_hasText && _scanned < text.size()) {
            std::size_t next = _scanned;
            if (!platform::isWhiteSpace(platform::decodeUtf8Strict(text, next))) {
                _hasText = true;
            } else {
                _scanned = next;
            }
        }
        return _hasText;
    }
    void clear() {
        text.clear();
        _scanned = 0;
        _hasText = false;
    }

private:
    std::size_t _scanned = 0;
    bool _hasText = false;
};

}  // namespace

std::vector<Argument> getArguments(std::string_view line) {
    std::vector<Argument> result;
    PendingKey key;
    std::string value;
    bool isKey = true;
    bool inString = false;
    bool escape = false;

    const auto finish = [&] {
        platform::trimInPlace(key.text);
        platform::trimInPlace(value);
        result.push_back(Argument{std::move(key.text), std::move(value)});
        key.clear();
        value.clear();
    };

    for (char c : line) {
        if (isKey) {
            if (c == '=') {
                isKey = false;
            } else if (platform::isAsciiWhiteSpace(c) && key.hasText()) {
                finish();
            } else {
                key.text += c;
            }
        } else if (inString) {
            if (escape) {
                value += c;
                escape = false;
            } else if (c == '"') {
                inString = false;
            } else if (c == '\\') {
                escape = true;
            } else {
                value += c;
            }
        } else if (platform::isAsciiWhiteSpace(c)) {
            platform::trimInPlace(key.text);
            platform::trimInPlace(value);
            if (!key.text.empty()) {
                finish();
                isKey = true;
            }
        } else if (c == '"') {
            inString = true;
        } else {
            value += c;
        }
    }
    if (!platform::trim(key.text).empty()) {
        finish();
    }
    return result;
}

}  // namespace bmfont
