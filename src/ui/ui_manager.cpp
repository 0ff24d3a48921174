#include "ui/ui_manager.h"

rt::InstanceSlot<UIManager> UIManager::instance{"UIManager"};

void UIManager::Awake() {
    instance.Take(*this);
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
