#include "myad/CServerSettings.h"

#include <cctype>
#include <map>
#include <mutex>

#include "engine/base/Log.h"
#include "engine/platform/Settings.h"

namespace {

const char* const kTag = "servers";
const char* const kScheme = "https://";
constexpr long kLargestPort = 65535;

// The argument is an unsigned char because the cctype functions are undefined for negative values,
// which a plain char above 0x7F can be.
bool isHostNameCharacter(unsigned char c) { return std::isalnum(c) || c == '-' || c == '.' || c == '_'; }
bool isAddressCharacter(unsigned char c) { return std::isxdigit(c) || c == ':' || c == '.'; }

// Only text is folded; lower must already be in lower case or nothing can match it.
bool lowerCaseEquals(const std::string& text, const std::string& lower)
{
    if (text.size() != lower.size())
        return false;
    for (size_t i = 0; i < text.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != lower[i])
            return false;
    return true;
}

// Why the host (what follows the scheme) is refused; empty when it is "name[:port]" or
// "[address][:port]". The port, when there is one, goes to port.
std::string checkHost(const std::string& host, std::string& name, long& port)
{
    // Ends up one past the name, brackets included: in "[::1]:8443" the bracket is found at 4 and
    // nameEnd becomes 5, so the name is "[::1]" and the port digits start at 6.
    size_t nameEnd = 0;
    if (!host.empty() && host[0] == '[') {
        nameEnd = host.find(']');
        if (nameEnd == std::string::npos || nameEnd == 1)
            return "an address in brackets that is not closed or is empty";
        for (size_t i = 1; i < nameEnd; ++i)
            if (!isAddressCharacter(static_cast<unsigned char>(host[i])))
                return "an address in brackets with a character no address has";
        ++nameEnd;
    } else {
        // The first colon ends the name, so an IPv6 address needs brackets: a bare "fe80::1" is
        // cut to "fe80" and then refused because ":1" is no port.
        nameEnd = host.find(':');
        if (nameEnd == std::string::npos)
            nameEnd = host.size();
        if (nameEnd == 0)
            return "no host name";
        for (size_t i = 0; i < nameEnd; ++i)
            if (!isHostNameCharacter(static_cast<unsigned char>(host[i])))
                return std::string("a character no host name has ('") + host[i] + "')";
        if (host[0] == '.' || host[0] == '-')
            return "a host name that starts with '.' or '-'";
    }
    name = host.substr(0, nameEnd);
    // Zero stands for "no port given"; it cannot be mistaken for a real one, since a written port
    // of 0 is refused below.
    port = 0;
    if (nameEnd == host.size())
        return std::string();
    if (host[nameEnd] != ':')
        return "something after the address in brackets that is not a port";
    const std::string digits = host.substr(nameEnd + 1);
    // At most five characters, all checked to be digits, keep std::stol from throwing; 99999 still
    // gets through here and is caught by the range check.
    if (digits.empty() || digits.size() > 5)
        return "a port that is not 1 to 65535";
    for (char c : digits)
        if (!std::isdigit(static_cast<unsigned char>(c)))
            return "a port that is not 1 to 65535";
    port = std::stol(digits);
    if (port < 1 || port > kLargestPort)
        return "a port that is not 1 to 65535";
    return std::string();
}

// Why the value of a host setting is refused; empty when it is "[https://]host[:port][/]".
std::string checkValue(const std::string& value, std::string& name, long& port)
{
    for (unsigned char c : value) {
        if (c < 0x20 || c == 0x7f)
            return "a control character";
        if (c == ' ')
            return "a space";
    }
    std::string host = value;
    const size_t schemeEnd = host.find("://");
    if (schemeEnd != std::string::npos) {
        if (!lowerCaseEquals(host.substr(0, schemeEnd), "https"))
            return "a scheme other than https";
        host.erase(0, schemeEnd + 3);
    }
    // Only one slash is dropped: "host/" becomes "host", while "host//" keeps a slash and is
    // refused as a path.
    if (!host.empty() && host.back() == '/')
        host.pop_back();
    if (host.find_first_of("/?#") != std::string::npos)
        return "a path";
    return checkHost(host, name, port);
}

// The settings are read on every request; a refused value is logged once, and again only after
// the setting has changed.
void reportRefusal(const char* setting, const std::string& value, const std::string& refusal)
{
    static std::mutex mutex;
    static std::map<std::string, std::string> logged;
    std::lock_guard<std::mutex> lock(mutex);
    if (refusal.empty()) {
        // An accepted or empty value forgets the earlier refusal, so the same bad value is logged
        // again if it comes back later.
        logged.erase(setting);
        return;
    }
    auto found = logged.find(setting);
    if (found != logged.end() && found->second == value)
        return;
    logged[setting] = value;
    // Hosts are no secret: the value is shown (the log escapes its control characters).
    engine::log::error(kTag,
                       "%s '%s' is refused (it has %s): it takes a host name with an optional port, such as "
                       "records.example.org:8443; nothing is sent to it",
                       setting, value.c_str(), refusal.c_str());
}

std::string baseFromSetting(const char* setting)
{
    const std::string value = engine::Settings::get(setting);
    std::string refusal;
    const std::string base = CServerSettings::normaliseBase(value, &refusal);
    reportRefusal(setting, value, refusal);
    return base;
}

} // namespace

std::string CServerSettings::normaliseBase(const std::string& host, std::string* refusal)
{
    std::string name;
    long port = 0;
    const std::string why = host.empty() ? std::string() : checkValue(host, name, port);
    if (refusal)
        *refusal = why;
    // The reason decides, not the name: checkHost fills in name before it looks at the port, so a
    // refused value can leave a name behind.
    if (host.empty() || !why.empty())
        return std::string();
    return kScheme + name + (port ? ":" + std::to_string(port) : std::string());
}

std::string CServerSettings::getRecordServerBase() { return baseFromSetting(engine::Settings::RECORD_SERVER_HOST); }

std::string CServerSettings::getPromotionServerBase()
{
    // The fallback depends on the setting being present, not on its being valid: a refused
    // promotion host gives an empty base and does not fall back to the record server.
    if (engine::Settings::has(PROMOTION_SERVER_HOST))
        return baseFromSetting(PROMOTION_SERVER_HOST);
    return getRecordServerBase();
}

std::string CServerSettings::getSigningKey() { return engine::Settings::get(engine::Settings::SIGNING_KEY); }
