#pragma once

#include <string>

// One story of the story table: read by XMLUtil, kept in GameData.storyDic. Nothing in the game shows them.
struct Story {
    int id = 0;
    std::string title;
    std::string content;
    int coinGet = 0;

    Story() = default;
    Story(int storyId, std::string storyTitle, std::string storyContent, int coins)
        : id(storyId), title(std::move(storyTitle)), content(std::move(storyContent)), coinGet(coins) {}
};
