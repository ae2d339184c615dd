#pragma once

#include <string>

// Settings of the build that the player can reach: the outbound links and the feedback address. Each is read
// once, on first use, from the environment variable "WORDSEARCH_<KEY>" (the key in capitals), else from the
// line "<key>=<value>" of the file "settings.conf" in the data folder (or the file named by
// "WORDSEARCH_SETTINGS_FILE"), else the built-in value.
class GameSettings {
public:
    static std::string StorePageUrl();   // key "store_page"
    static std::string FacebookUrl();    // key "facebook_page"
    static std::string TwitterUrl();     // key "twitter_page"
    static std::string PrivacyUrl();     // key "privacy_page"
    static std::string FeedbackEmail();  // key "feedback_email"

    // The value of a key as above; empty for a key without a built-in value and not set anywhere.
    static std::string Get(const std::string& key);
    // Forgets what was read, so the next use reads the environment and the file again.
    static void Reload();
};
