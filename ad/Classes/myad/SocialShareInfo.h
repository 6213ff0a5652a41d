#pragma once

#include <string>

#include "engine/base/Ref.h"

// What one share carries, and where it goes.
class SocialShareInfo : public engine::Ref {
public:
    enum { kPlatformFacebook = 1, kPlatformTwitter = 2, kPlatformSystem = 3 };

    std::string m_extraText;  // sent beside the message where the network takes it
    std::string m_shareText;  // the message
    std::string m_imageUrl;   // address of the picture
    std::string m_linkUrl;    // the link shared with the message
    int m_platform = 0;       // 1 Facebook, 2 Twitter, 3 the system's share sheet; any other shares nothing
};
