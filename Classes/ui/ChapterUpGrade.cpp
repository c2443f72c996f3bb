#include "ui/ChapterUpGrade.h"

ChapterUpGrade* ChapterUpGrade::create(bool free, RoleType bear, std::function<void()> callback) {
    return engine::createAutoreleased<ChapterUpGrade>(free, bear, std::move(callback));
}

bool ChapterUpGrade::init(bool free, RoleType bear, std::function<void()> callback) {
    if (!BaseUI::init()) return false;
    setName("ChapterUpGrade");
    m_bFree = free;
    m_eRoleType = bear;
    m_tCallback = std::move(callback);
    return true;
}
