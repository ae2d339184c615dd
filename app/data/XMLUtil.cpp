/*
 * Scans the story XML by hand and stores its entries in GameData by id. StoryElements moves one
 * Cursor forward through the text and keeps a stack of open element names, which tells it where
 * each element sits. Attribute values pass through Unescape on the way, and XMLParserStory turns
 * the resulting maps into Story objects.
 */
#include "app/data/XMLUtil.h"

#include <cctype>

#include "app/data/GameData.h"
#include "app/data/Story.h"
#include "app/platform/GameTools.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"

namespace {

// Works in one pass and never rereads its output, so "&amp;lt;" becomes "&lt;" and not "<".
std::string Unescape(std::string_view s) {
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] != '&') {
            out.push_back(s[i]);
            continue;
        }
        static const std::pair<std::string_view, char> kEntities[] = {
            {"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}, {"&apos;", '\''}};
        bool matched = false;
        for (auto& [name, ch] : kEntities) {
            if (s.substr(i, name.size()) == name) {
                out.push_back(ch);
                // The loop adds the last step itself: "&lt;" at index 0 leaves i at 3, and ++i
                // moves it to 4.
                i += name.size() - 1;
                matched = true;
                break;
            }
        }
        // An ampersand that starts none of the five entities stays as text, so "&#65;" comes out
        // unchanged.
        if (!matched) out.push_back('&');
    }
    return out;
}

struct Cursor {
    std::string_view text;
    size_t pos = 0;
    bool AtEnd() const { return pos >= text.size(); }
    void SkipSpace() {
        while (!AtEnd() && std::isspace(static_cast<unsigned char>(text[pos]))) ++pos;
    }
    // Gives an empty view when no name character stands at pos; StoryElements takes that as the
    // end of what it can read.
    std::string_view Name() {
        size_t start = pos;
        while (!AtEnd() && (std::isalnum(static_cast<unsigned char>(text[pos])) || text[pos] == '_' ||
                            text[pos] == '-' || text[pos] == ':' || text[pos] == '.'))
            ++pos;
        return text.substr(start, pos - start);
    }
};

}  // namespace

std::vector<XMLUtil::Attributes> XMLUtil::StoryElements(std::string_view xml) {
    std::vector<Attributes> out;
    std::vector<std::string> path;
    Cursor c{xml};
    while (true) {
        size_t lt = xml.find('<', c.pos);
        if (lt == std::string_view::npos) break;
        c.pos = lt + 1;
        // Comments are tested before other "!" markup because they may contain ">", which would
        // end the skip below too early.
        if (xml.substr(c.pos, 3) == "!--") {
            size_t end = xml.find("-->", c.pos);
            if (end == std::string_view::npos) break;
            c.pos = end + 3;
            continue;
        }
        if (!c.AtEnd() && (xml[c.pos] == '?' || xml[c.pos] == '!')) {
            size_t end = xml.find('>', c.pos);
            if (end == std::string_view::npos) break;
            c.pos = end + 1;
            continue;
        }
        if (!c.AtEnd() && xml[c.pos] == '/') {
            ++c.pos;
            std::string_view name = c.Name();
            if (!path.empty() && path.back() == name) path.pop_back();
            size_t end = xml.find('>', c.pos);
            if (end == std::string_view::npos) break;
            c.pos = end + 1;
            continue;
        }
        std::string name(c.Name());
        if (name.empty()) break;
        Attributes attrs;
        bool selfClosing = false, ok = true;
        while (true) {
            c.SkipSpace();
            if (c.AtEnd()) {
                ok = false;
                break;
            }
            if (xml[c.pos] == '>') {
                ++c.pos;
                break;
            }
            if (xml.substr(c.pos, 2) == "/>") {
                c.pos += 2;
                selfClosing = true;
                break;
            }
            std::string key(c.Name());
            c.SkipSpace();
            if (key.empty() || c.AtEnd() || xml[c.pos] != '=') {
                ok = false;
                break;
            }
            ++c.pos;
            c.SkipSpace();
            if (c.AtEnd() || (xml[c.pos] != '"' && xml[c.pos] != '\'')) {
                ok = false;
                break;
            }
            char quote = xml[c.pos++];
            // Only the quote that opened the value closes it, so the other quote and ">" may stand
            // inside.
            size_t end = xml.find(quote, c.pos);
            if (end == std::string_view::npos) {
                ok = false;
                break;
            }
            // Entities are decoded after the end is found, so "&quot;" cannot close the value. A
            // repeated key keeps its last value.
            attrs[key] = Unescape(xml.substr(c.pos, end - c.pos));
            c.pos = end + 1;
        }
        if (!ok) {
            engine::Log::Error("XMLUtil: malformed element <" + name + ">");
            break;
        }
        // The path holds only the ancestors here, as the element is not pushed yet. A Story inside
        // Root/Group sees two names and is left out.
        if (path.size() == 1 && path[0] == "Root" && name == "Story") out.push_back(std::move(attrs));
        // A self-closing element has no end tag to pop it; pushed, it would make its later
        // siblings look one level deeper.
        if (!selfClosing) path.push_back(name);
    }
    return out;
}

void XMLUtil::XMLParserStory() {
    engine::Engine* live = engine::Engine::Current();
    auto asset = live ? live->resources().LoadText("WordData/Story") : nullptr;
    if (!asset) {
        engine::Log::Error("WordData/Story is null");
        return;
    }
    // The maps are taken by non-const reference because operator[] inserts an empty string for a
    // missing attribute.
    for (auto& a : StoryElements(asset->text)) {
        int id = GameTools::StringToInt(a["id"]);
        GameData::Instance().storyDic.Set(id,
                                          Story(id, a["title"], a["content"], GameTools::StringToInt(a["coinGet"])));
    }
}
