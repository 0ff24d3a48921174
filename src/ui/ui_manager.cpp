#include "ui/ui_manager.h"

rt::Ref<UIManager> UIManager::instance;

void UIManager::Awake() {
    if (!instance) instance = this;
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
