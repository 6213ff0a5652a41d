#pragma once

#include <functional>
#include <string>

#include "engine/base/Ref.h"

class SocialShareInfo;

// Invitations, the feedback mail and shares through the makers' social Java class.
// Engine thread only.
class CSocialShareDelegate : public engine::Ref {
public:
    static constexpr const char* kClassName = "cn/quendrix/toolkit/SocialShareLibrary";

    static CSocialShareDelegate* getInstance();

    void setJavaClassName(const std::string& classPath) { m_javaClassName = classPath; }

    void inviteFriend(const char* inviteLink, const char* previewImageUrl);
    void doFeedback();
    void socialShare(const SocialShareInfo& info);
    void facebookShare(const std::string& text, const std::string& link, const std::string& imageUrl,
                       const std::string& extraText);
    void twitterShare(const std::string& text, const std::string& link, const std::string& imageUrl);
    void systemShare(const std::string& text, const std::string& imageUrl, const std::string& extraText);
    int getSharePlatform();
    void alert(const std::string& text);

    void onShareSuccess();
    void onShareError(const std::string& message);
    void onInviteSuccess();

    std::function<void()> m_shareSuccessCallback;                   // run when a share succeeded
    std::function<void(const std::string&)> m_shareErrorCallback;  // run with the message when a share failed
    std::function<void()> m_inviteSuccessCallback;                  // run when an invitation was sent

private:
    CSocialShareDelegate();
    ~CSocialShareDelegate() override = default;

    std::string m_javaClassName;  // the Java class of all calls
};

extern "C" {
void Java_cn_quendrix_toolkit_SocialShareLibrary_onShareSuccess(void* env, void* clazz);
// `message` stands for the Java string's UTF-8 characters; it is copied before the hand-off.
void Java_cn_quendrix_toolkit_SocialShareLibrary_onShareError(void* env, void* clazz, const char* message);
void Java_cn_quendrix_toolkit_SocialShareLibrary_onInviteSuccess(void* env, void* clazz);
}
