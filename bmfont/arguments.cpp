// getArguments: see arguments.hpp.
//
// The tokenizer keeps its key and value as pieces of the line: a key always
// is one (every byte up to its equals sign or the white space that ends it
// belongs to it), and a value is one until a quote or backslash dropped from
// its middle makes it a copy in the scratch text. Each pair goes to the
// visitor as soon as it ends, so the scratch text holds one value at a time.
#include "bmfont/arguments.hpp"

#include "platform/textlines.hpp"
#include "platform/utf8.hpp"

namespace bmfont {

namespace {

// The key being gathered: the bytes of the line from `begin` to wherever
// the tokenizer stands. Whether its trimmed form is empty is asked at every
// white-space byte, so the answer is kept: the bytes already known to be
// White_Space characters are not decoded again.
class PendingKey {
public:
    explicit PendingKey(std::string_view line) : _line(line) {}

    std::string_view upTo(std::size_t end) const { return _line.substr(_begin, end - _begin); }

    bool hasText(std::size_t end) {
        while (!_hasText && _scanned < end) {
            const unsigned char byte = static_cast<unsigned char>(_line[_scanned]);
            if (byte < 0x80) {
                _hasText = !platform::isAsciiWhiteSpace(static_cast<char>(byte));
                _scanned += _hasText ? 0 : 1;
                continue;
            }
            std::size_t next = _scanned - _begin;
            if (!platform::isWhiteSpace(platform::decodeUtf8Strict(upTo(end), next))) {
                _hasText = true;
            } else {
                _scanned = _begin + next;
            }
        }
        return _hasText;
    }
    void restartAt(std::size_t begin) {
        _begin = begin;
        _scanned = begin;
        _hasText = false;
    }

private:
    std::string_view _line;  // not owned
    std::size_t _begin = 0;
    std::size_t _scanned = 0;
    bool _hasText = false;
};

// The value being gathered, appended byte by byte from the line.
class PendingValue {
public:
    PendingValue(std::string_view line, std::string& scratch) : _line(line), _scratch(scratch) {}

    void append(std::size_t pos) {
        if (_copied) {
            _scratch += _line[pos];
        } else if (_begin == _end) {
            _begin = pos;
            _end = pos + 1;
        } else if (_end == pos) {
            ++_end;
        } else {
            _scratch.assign(_line.substr(_begin, _end - _begin));
            _scratch += _line[pos];
            _copied = true;
        }
    }
    std::string_view view() const {
        return _copied ? std::string_view(_scratch) : _line.substr(_begin, _end - _begin);
    }
    void clear() {
        _begin = _end = 0;
        _copied = false;
    }

private:
    std::string_view _line;  // not owned
    std::string& _scratch;   // not owned: the caller's scratch text
    std::size_t _begin = 0;
    std::size_t _end = 0;
    bool _copied = false;
};

// A byte inside quotes: whether it belongs to the value (a closing quote and
// an escaping backslash do not).
bool keepsQuotedByte(char c, bool& inString, bool& escape) {
    if (escape) {
        escape = false;
        return true;
    }
    if (c == '"') {
        inString = false;
        return false;
    }
    if (c == '\\') {
        escape = true;
        return false;
    }
    return true;
}

// After white space ends a value that has no key, nothing more is added to
// the result: the rest of the line is still gathered and trimmed as that
// value at each white-space byte, which raises on a malformed UTF-8 start.
void trimKeylessValue(std::string_view rest, std::string_view trimmed) {
    std::string value(trimmed);
    bool inString = false;
    bool escape = false;
    for (char c : rest) {
        if (inString) {
            if (keepsQuotedByte(c, inString, escape)) {
                value += c;
            }
        } else if (platform::isAsciiWhiteSpace(c)) {
            platform::trimInPlace(value);
        } else if (c == '"') {
            inString = true;
        } else {
            value += c;
        }
    }
}

}  // namespace

void forEachArgument(std::string_view line, std::string& scratch, ArgumentVisitor visit) {
    PendingKey key(line);
    PendingValue value(line, scratch);
    std::size_t keyEnd = 0;  // where the equals sign stood, once in the value
    bool isKey = true;
    bool inString = false;
    bool escape = false;

    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (isKey) {
            if (c == '=') {
                isKey = false;
                keyEnd = i;
            } else if (platform::isAsciiWhiteSpace(c) && key.hasText(i)) {
                visit({platform::trim(key.upTo(i)), {}});  // a key's value is still empty
                key.restartAt(i + 1);
            }
            // any other byte belongs to the key
        } else if (inString) {
            if (keepsQuotedByte(c, inString, escape)) {
                value.append(i);
            }
        } else if (platform::isAsciiWhiteSpace(c)) {
            const std::string_view trimmedKey = platform::trim(key.upTo(keyEnd));
            const std::string_view trimmedValue = platform::trim(value.view());
            if (trimmedKey.empty()) {
                trimKeylessValue(line.substr(i + 1), trimmedValue);
                return;
            }
            visit({trimmedKey, trimmedValue});
            value.clear();
            key.restartAt(i + 1);
            isKey = true;
        } else if (c == '"') {
            inString = true;
        } else {
            value.append(i);
        }
    }
    if (const std::string_view trimmedKey = platform::trim(key.upTo(isKey ? line.size() : keyEnd));
        !trimmedKey.empty()) {
        visit({trimmedKey, platform::trim(value.view())});
    }
}

std::vector<Argument> getArguments(std::string_view line) {
    std::vector<Argument> result;
    std::string scratch;
    forEachArgument(line, scratch, [&result](const ArgumentView& view) {
        result.push_back(Argument{std::string(view.key), std::string(view.value)});
    });
    return result;
}

}  // namespace bmfont
