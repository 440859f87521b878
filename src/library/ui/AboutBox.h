// CAboutBox: the About box: the program's name, version and the maker's addresses as links,
// and what the program knows about the idiom library in use.
#pragma once

#include <QDialog>

#include "library/LibraryInfo.h"

class CIdiomLibrary;
class CLinkLabel;
class QLineEdit;
class QPlainTextEdit;

/// A modal box that changes nothing. The library's index and data paths, idiom count,
/// version, update date and credits stand in read-only boxes that scroll long texts.
class CAboutBox : public QDialog {
    Q_OBJECT
  public:
    explicit CAboutBox(const CIdiomLibrary& library, QWidget* parent = nullptr);

    CLinkLabel* MailLabel() const { return m_pMail; }
    CLinkLabel* WebLabel() const { return m_pWeb; }
    CLinkLabel* VersionLabel() const { return m_pVersion; }
    CLinkLabel* RightsLabel() const { return m_pRights; }
    /// The read-only boxes, in the order the box shows them.
    QLineEdit* IndexPathBox() const { return m_pIndexPath; }
    QLineEdit* DataPathBox() const { return m_pDataPath; }
    QLineEdit* CountBox() const { return m_pCount; }
    QLineEdit* VersionBox() const { return m_pFileVersion; }
    QLineEdit* UpdateDateBox() const { return m_pUpdateDate; }
    QPlainTextEdit* CreditsBox() const { return m_pCredits; }

  private:
    LibraryInfo m_info;
    CLinkLabel* m_pVersion;
    CLinkLabel* m_pMail;
    CLinkLabel* m_pWeb;
    CLinkLabel* m_pRights;
    QLineEdit* m_pIndexPath;
    QLineEdit* m_pDataPath;
    QLineEdit* m_pCount;
    QLineEdit* m_pFileVersion;
    QLineEdit* m_pUpdateDate;
    QPlainTextEdit* m_pCredits;
};
