#include "ui/ui_manager.h"

#include "services/ads_manager.h"

rt::InstanceSlot<UIManager> UIManager::instance{"UIManager"};

void UIManager::Awake() {
    instance.Take(*this);
}

void UIManager::Start() {
    AdsManager* ads = AdsManager::instance.Require(*this, "the truck gift's advert");
    if (!ads) return;
    ads->truckGiftAdShown.AddListener(*this, [this] {
        if (truckRVBtn) truckRVBtn->SetActive(false);
    });
    ads->LoadInterstitialAtFirst();
}

void UIManager::UpdateMoney(int _addMoney, int /*clearCnt*/) {
    addMoney = _addMoney;
}

void UIManager::MoneyAction() {
    HideReceiptChoices();
}

void UIManager::RVMoneyAction() {
    HideReceiptChoices();
}

void UIManager::HideReceiptChoices() {
    if (rVBtn) rVBtn->SetActive(false);
    if (noThanksBtn) noThanksBtn->SetActive(false);
}
