#include "components/playground/OpenedDefinition.h"

#include "components/playground/DefinitionFile.h"
#include "components/playground/FormSession.h"
#include "components/reader/FormReader.h"

#include <memory>

OpenedDefinition::OpenedDefinition(QString path, QObject* parent) : QObject{parent}
{
    const DefinitionFile file = DefinitionFile::Read(path);
    file.CheckSyntax();
    // Not owned by the application: an owner's components have names unique among them, and the
    // learner's form may be named as one of the program's forms.
    auto form = std::make_unique<TForm>(nullptr);
    try {
        FormReader::ReadAndScale(*form, file.Text());
    } catch (const EReadError& error) {
        throw file.Locate(error);
    }
    FormSession::Equip(*form).Bind(path, file.Text());
    m_form = form.release();
}

OpenedDefinition::~OpenedDefinition()
{
    delete m_form.data();
}

FormSession& OpenedDefinition::Session() const
{
    return *FormSession::Of(*m_form);
}

const QString& OpenedDefinition::Path() const
{
    return Session().FilePath();
}

const QString& OpenedDefinition::LastError() const
{
    return Session().LastError();
}

void OpenedDefinition::Show()
{
    if (m_form)
        m_form->Show();
}

void OpenedDefinition::Save()
{
    Session().SaveTo(Session().FilePath());
}

void OpenedDefinition::Reload(Rebuild rebuild)
{
    Session().Reload(rebuild == Rebuild::Always ? FormSession::Rebuild::Always : FormSession::Rebuild::WhenChanged);
}
