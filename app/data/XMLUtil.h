#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

// Reads the story table "WordData/Story" (XML) into GameData.storyDic. Nothing calls it in the game.
class XMLUtil {
public:
    static void XMLParserStory();

    // The attributes of every element at the path Root/Story of an XML text, in document order. Only what the
    // story table needs: elements, attributes in single or double quotes, the five predefined entities,
    // comments and the declaration. A malformed text gives what was read before the fault.
    using Attributes = std::map<std::string, std::string>;
    static std::vector<Attributes> StoryElements(std::string_view xml);
};
