#pragma once

// The system's exported native callbacks, bound by name as a Java VM binds native methods.
// The first two arguments stand for the JNI environment and the calling class.
extern "C" {
void Java_cn_quendrix_toolkit_FunctionLibrary_onBannerShow(void* env, void* clazz);
void Java_cn_quendrix_toolkit_FunctionLibrary_onVedioAdEnd(void* env, void* clazz);
void Java_cn_quendrix_toolkit_FunctionLibrary_onInterstitialClosed(void* env, void* clazz);
void Java_cn_quendrix_toolkit_RewardedAdsLibrary_onRewardedAdViewed(void* env, void* clazz);
void Java_cn_quendrix_toolkit_RewardedAdsLibrary_onRewardedAdClicked(void* env, void* clazz);
void Java_cn_quendrix_toolkit_RewardedAdsLibrary_onRewardedAdCanceled(void* env, void* clazz);
void Java_cn_quendrix_toolkit_SocialShareLibrary_onShareSuccess(void* env, void* clazz);
void Java_cn_quendrix_toolkit_SocialShareLibrary_onShareError(void* env, void* clazz, const char* message);
void Java_cn_quendrix_toolkit_SocialShareLibrary_onInviteSuccess(void* env, void* clazz);
void Java_cn_quendrix_toolkit_GameServiceLibrary_onFinish(void* env, void* clazz);
void Java_cn_quendrix_toolkit_GameServiceLibrary_onUnFinished(void* env, void* clazz);
void Java_cn_quendrix_toolkit_GameServiceLibrary_onGameServiceConnected(void* env, void* clazz);
void Java_cn_quendrix_lumbrastel_MyAppLibrary_onExitCompleted(void* env, void* clazz);
}
