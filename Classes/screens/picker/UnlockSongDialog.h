#pragma once

#include "common/BaseDialog.h"

class SongRecordModel;

// Presents one locked song over a turning disc while it plays as a preview. A gold song's
// confirm button shows its price; a level song's button is greyed and names the level.
class UnlockSongDialog : public BaseDialog {
public:
    static constexpr float kConfirmY = 0.136f;
    static constexpr float kHalfTurnDuration = 3.0f;

    static UnlockSongDialog* create(SongRecordModel* record);

    void onEnter() override;
    void initView();
    void onConfirmClick(engine::Ref* sender) override;

    virtual SongRecordModel* getRecord() { return m_record; }
    virtual void setRecord(SongRecordModel* record) { m_record = record; }

private:
    SongRecordModel* m_record = nullptr; // not owned; the record manager owns it
};
