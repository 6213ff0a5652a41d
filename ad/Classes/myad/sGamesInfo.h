#pragma once

#include <string>

// One promoted game of the makers' catalogue. The catalogue owns every one it makes.
struct sGamesInfo {
    std::string serial;     // the game's "SN"
    std::string name;       // "Name", cut by the device's language
    std::string storeUrl;   // "StoreUrl", handed unchanged to the store opener
    std::string imageUrl;   // the promotion server's base followed by "ImgUrlSmall"
    std::string localPath;  // where the icon is kept: a name made from the address, in the icon folder
};
