#include "myad/CServerSettings.h"

#include "engine/base/Log.h"
#include "engine/platform/Settings.h"

std::string CServerSettings::normaliseBase(const std::string& host)
{
    std::string base = host;
    while (!base.empty() && (base.back() == '/' || base.back() == ' '))
        base.pop_back();
    if (base.empty())
        return base;
    const size_t scheme = base.find("://");
    if (scheme == std::string::npos)
        return "https://" + base;
    if (base.compare(0, scheme, "https") != 0) {
        engine::log::error("servers", "a server host must use https; '%s' is ignored and nothing is sent to it",
                           base.c_str());
        return std::string();
    }
    return base;
}

std::string CServerSettings::getRecordServerBase()
{
    return normaliseBase(engine::Settings::get(engine::Settings::RECORD_SERVER_HOST));
}

std::string CServerSettings::getPromotionServerBase()
{
    if (engine::Settings::has(PROMOTION_SERVER_HOST))
        return normaliseBase(engine::Settings::get(PROMOTION_SERVER_HOST));
    return getRecordServerBase();
}

std::string CServerSettings::getSigningKey() { return engine::Settings::get(engine::Settings::SIGNING_KEY); }
