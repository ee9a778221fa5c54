; The Windows installer, built by makensis from a portable folder:
;   makensis -INPUTCHARSET UTF8 -DPRODUCT=… -DAPP_ID=… -DVERSION=… -DPUBLISHER=… -DCOPYRIGHT=… -DHOMEPAGE=…
;            -DSTAGE=<folder of files.nsh> -DPORTABLE=<portable folder> -DICON=<car.ico> -DOUTFILE=<setup.exe>
;            ladevir.nsi
; For the current user (no administrator needed, and none is asked for) or
; for all users: the first page asks, /CurrentUser or /AllUsers choose on the
; command line, and /S installs silently (for the current user unless
; /AllUsers says otherwise), into /D=<folder> when that is given. For all
; users the installer, and likewise the uninstaller, runs itself again with
; an administrator's rights, which is when Windows asks for them.
Unicode true
SetCompressor /SOLID lzma
ManifestDPIAware true
RequestExecutionLevel user

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\${APP_ID}"
!define PROGRAM "ladevir.exe"

; NSIS's own Russian texts for the page that asks for whom.
!define MULTIUSER_INSTALLMODEPAGE
!include MUI2.nsh
!include LogicLib.nsh
!include FileFunc.nsh
!include nsDialogs.nsh

Name "${PRODUCT}"
OutFile "${OUTFILE}"
BrandingText "${PRODUCT} ${VERSION}"

VIProductVersion "${VERSION}"
VIFileVersion "${VERSION}"
VIAddVersionKey /LANG=1049 "ProductName" "${PRODUCT}"
VIAddVersionKey /LANG=1049 "FileDescription" "Установка: ${PRODUCT}"
VIAddVersionKey /LANG=1049 "CompanyName" "${PUBLISHER}"
VIAddVersionKey /LANG=1049 "LegalCopyright" "${COPYRIGHT}"
VIAddVersionKey /LANG=1049 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1049 "ProductVersion" "${VERSION}"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_ABORTWARNING
!define MUI_CUSTOMFUNCTION_UNABORT un.Cancelled

Var Mode          ; AllUsers or CurrentUser
Var ModeGiven     ; 1 when the command line chose it: no page asks
Var ChosenDir     ; the folder /D= named, if any
Var CurrentUserButton
Var AllUsersButton

Page custom ModePage ModePageLeave
!define MUI_PAGE_HEADER_TEXT "Лицензии"
!define MUI_PAGE_HEADER_SUBTEXT "Из чего состоит $(^NameDA) и на каких условиях."
!define MUI_LICENSEPAGE_TEXT_TOP "Уведомления и тексты лицензий будут установлены в папку licenses рядом с программой."
!define MUI_LICENSEPAGE_TEXT_BOTTOM "Они есть и в папке licenses переносной версии. $(^ClickNext)"
!define MUI_LICENSEPAGE_BUTTON "$(^NextBtn)"
!insertmacro MUI_PAGE_LICENSE "${PORTABLE}/licenses/README.txt"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!define MUI_FINISHPAGE_RUN "$INSTDIR\${PROGRAM}"
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "Russian"

; The portable folder's files, named one by one so that the uninstaller
; removes exactly these and nothing a user put beside them.
!include "${STAGE}/files.nsh"

; What the installer and the uninstaller both do, each with its own prefix.
!macro LADEVIR_SHARED UN

; The mode's shell folders and registry root (SHCTX).
Function ${UN}UseMode
    ${If} $Mode == AllUsers
        SetShellVarContext all
    ${Else}
        SetShellVarContext current
    ${EndIf}
FunctionEnd

; $0: 1 when this process has an administrator's rights.
Function ${UN}IsAdmin
!ifdef TEST_ELEVATION
    ; The tests' build, for Wine, whose user always has them: an
    ; administrator only once RunElevated has run it.
    ${GetParameters} $0
    ClearErrors
    ${GetOptions} $0 "/TestElevated" $0
    ${If} ${Errors}
        StrCpy $0 0
    ${Else}
        StrCpy $0 1
    ${EndIf}
!else
    UserInfo::GetAccountType
    Pop $0
    ${If} $0 == "Admin"
        StrCpy $0 1
    ${Else}
        StrCpy $0 0
    ${EndIf}
!endif
FunctionEnd

; Runs $1 with the parameters $2 elevated (Windows asks for an
; administrator), waits for it and ends this process with its exit status.
; If it could not start (the user said no), says so and returns.
Function ${UN}RunElevated
    HideWindow
!ifdef TEST_ELEVATION
    StrCpy $2 "/TestElevated $2"
!endif
    System::Call '*(&l4, i 0x140, p $HWNDPARENT, t "runas", t r1, t r2, p 0, i 1, p, p, p, p, i, p, p) p .r3'
    System::Call 'shell32::ShellExecuteExW(p r3) i .r4'
    ${If} $4 = 0
        System::Free $3
        ShowWindow $HWNDPARENT ${SW_SHOW}
        MessageBox MB_OK|MB_ICONSTOP "Для всех пользователей $(^NameDA) ставят и удаляют с правами администратора." /SD IDOK
        Return
    ${EndIf}
    System::Call '*$3(i, i, p, p, p, p, p, i, p, p, p, p, i, p, p .r5)'
    System::Free $3
    System::Call 'kernel32::WaitForSingleObject(p r5, i -1)'
    System::Call 'kernel32::GetExitCodeProcess(p r5, *i .r6)'
    System::Call 'kernel32::CloseHandle(p r5)'
    SetErrorLevel $6
    Quit
FunctionEnd

; $0: 1 when some process runs the program in $INSTDIR, else 0. Windows
; keeps a running program's files from being replaced or removed.
Function ${UN}ProgramRunning
    StrCpy $0 0
    System::Call 'kernel32::GetLongPathNameW(t "$INSTDIR\${PROGRAM}", t .r1, i ${NSIS_MAX_STRLEN}) i .r2'
    ${If} $2 = 0
        Return ; not there: nothing runs it
    ${EndIf}
    ; Room for 4096 process ids.
    System::Alloc 16384
    Pop $3
    System::Call 'psapi::EnumProcesses(p r3, i 16384, *i .r4) i .r2'
    ${If} $2 = 0
        StrCpy $4 0
    ${EndIf}
    IntOp $4 $4 / 4
    StrCpy $5 0
    ${While} $5 < $4
        IntOp $6 $5 * 4
        IntOp $6 $3 + $6
        System::Call '*$6(i .r7)'
        ; PROCESS_QUERY_LIMITED_INFORMATION
        System::Call 'kernel32::OpenProcess(i 0x1000, i 0, i r7) p .r8'
        ${If} $8 P<> 0
            System::Call 'kernel32::QueryFullProcessImageNameW(p r8, i 0, t .r9, *i ${NSIS_MAX_STRLEN}) i .r2'
            System::Call 'kernel32::CloseHandle(p r8)'
            ${If} $2 <> 0
                System::Call 'kernel32::GetLongPathNameW(t r9, t .r9, i ${NSIS_MAX_STRLEN})'
                ${If} $9 == $1
                    StrCpy $0 1
                    ${Break}
                ${EndIf}
            ${EndIf}
        ${EndIf}
        IntOp $5 $5 + 1
    ${EndWhile}
    System::Free $3
FunctionEnd

; Until the program in $INSTDIR is closed, asks to close it; Cancel (the
; answer in silent mode) aborts with a non-zero exit status.
Function ${UN}CloseProgram
    ${Do}
        Call ${UN}ProgramRunning
        ${If} $0 = 0
            Return
        ${EndIf}
        MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION "$(^NameDA) запущена из папки $INSTDIR. Закройте программу и нажмите «Повтор»." /SD IDCANCEL IDRETRY retry
        Abort
        retry:
    ${Loop}
FunctionEnd

!macroend
!insertmacro LADEVIR_SHARED ""
!insertmacro LADEVIR_SHARED "un."

; The mode and the folder the command line gives.
!macro LADEVIR_READ_COMMAND_LINE
    ${GetParameters} $R0
    StrCpy $Mode ""
    StrCpy $ModeGiven 0
    ClearErrors
    ${GetOptions} $R0 "/AllUsers" $R1
    ${IfNot} ${Errors}
        StrCpy $Mode AllUsers
        StrCpy $ModeGiven 1
    ${EndIf}
    ClearErrors
    ${GetOptions} $R0 "/CurrentUser" $R1
    ${IfNot} ${Errors}
        StrCpy $Mode CurrentUser
        StrCpy $ModeGiven 1
    ${EndIf}
!macroend

Function .onInit
    StrCpy $ChosenDir $INSTDIR
    !insertmacro LADEVIR_READ_COMMAND_LINE
    ${If} $Mode == ""
    ${AndIf} ${Silent}
        StrCpy $Mode CurrentUser
        StrCpy $ModeGiven 1
    ${EndIf}
    ${If} $Mode == AllUsers
        Call ElevateForAllUsers
        ${If} $0 = 0
            SetErrorLevel 5
            Quit
        ${EndIf}
    ${EndIf}
    ${If} $Mode != ""
        Call UseMode
        Call DefaultFolder
    ${EndIf}
FunctionEnd

; For all users, without an administrator's rights: this installer again,
; elevated, with the same choices. $0: 1 when this one may go on (it has
; the rights), 0 when the elevated one could not start.
Function ElevateForAllUsers
    Call IsAdmin
    ${If} $0 = 1
        Return
    ${EndIf}
    StrCpy $1 "$EXEPATH"
    StrCpy $2 "/AllUsers"
    ${If} ${Silent}
        StrCpy $2 "$2 /S"
    ${EndIf}
    ; /D= comes last and unquoted, as NSIS reads it.
    ${If} $ChosenDir != ""
        StrCpy $2 "$2 /D=$ChosenDir"
    ${EndIf}
    Call RunElevated
    StrCpy $0 0
FunctionEnd

; The folder: the one /D= named, else where this mode installed before,
; else the mode's usual place.
Function DefaultFolder
    ${If} $ChosenDir != ""
        StrCpy $INSTDIR $ChosenDir
        Return
    ${EndIf}
    ReadRegStr $0 SHCTX "${UNINSTALL_KEY}" "InstallLocation"
    ${If} $0 != ""
        StrCpy $INSTDIR $0
    ${ElseIf} $Mode == AllUsers
        StrCpy $INSTDIR "$PROGRAMFILES\Ladevir"
    ${Else}
        StrCpy $INSTDIR "$LOCALAPPDATA\Programs\Ladevir"
    ${EndIf}
FunctionEnd

Function ModePage
    ${If} $ModeGiven = 1
        Abort
    ${EndIf}
    !insertmacro MUI_HEADER_TEXT "$(MULTIUSER_TEXT_INSTALLMODE_TITLE)" "$(MULTIUSER_TEXT_INSTALLMODE_SUBTITLE)"
    nsDialogs::Create 1018
    Pop $0
    ${NSD_CreateLabel} 0 0 100% 30u "$(MULTIUSER_INNERTEXT_INSTALLMODE_TOP)"
    Pop $0
    ${NSD_CreateRadioButton} 10u 40u -10u 12u "$(MULTIUSER_INNERTEXT_INSTALLMODE_CURRENTUSER)"
    Pop $CurrentUserButton
    ${NSD_CreateRadioButton} 10u 56u -10u 12u "$(MULTIUSER_INNERTEXT_INSTALLMODE_ALLUSERS)"
    Pop $AllUsersButton
    ${NSD_CreateLabel} 22u 70u -22u 20u "Для этого нужны права администратора."
    Pop $0
    ; The choice made before (back from the next page), else all users
    ; where only they have it installed, else the current user alone.
    ReadRegStr $0 HKLM "${UNINSTALL_KEY}" "InstallLocation"
    ReadRegStr $1 HKCU "${UNINSTALL_KEY}" "InstallLocation"
    ${If} $Mode == ""
    ${AndIf} $0 != ""
    ${AndIf} $1 == ""
        StrCpy $Mode AllUsers
    ${EndIf}
    ${If} $Mode == AllUsers
        ${NSD_Check} $AllUsersButton
    ${Else}
        ${NSD_Check} $CurrentUserButton
    ${EndIf}
    nsDialogs::Show
FunctionEnd

Function ModePageLeave
    ${NSD_GetState} $AllUsersButton $0
    ${If} $0 = ${BST_CHECKED}
        StrCpy $Mode AllUsers
        Call ElevateForAllUsers
        ${If} $0 = 0
            ; No administrator: the page again, to choose once more.
            StrCpy $Mode ""
            Abort
        ${EndIf}
    ${Else}
        StrCpy $Mode CurrentUser
    ${EndIf}
    Call UseMode
    Call DefaultFolder
FunctionEnd

Section "Install"
    Call CloseProgram
    SetOutPath "$INSTDIR"
    !insertmacro LADEVIR_INSTALL_FILES
    WriteUninstaller "$INSTDIR\uninstall.exe"

    ; $SMPROGRAMS is the user's or everyone's Start menu, as the mode says.
    SetOutPath "$INSTDIR"
    CreateShortcut "$SMPROGRAMS\${PRODUCT}.lnk" "$INSTDIR\${PROGRAM}" "" "$INSTDIR\${PROGRAM}" 0

    WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "URLInfoAbout" "${HOMEPAGE}"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\${PROGRAM},0"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "InstallMode" "$Mode"
    ; Run in the folder (_?=), not from a copy in Temp: its exit status is
    ; the uninstall's, and nothing is left in Temp.
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe" /$Mode _?=$INSTDIR'
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /$Mode /S _?=$INSTDIR'
    WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoRepair" 1
    ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
    WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "EstimatedSize" $0
SectionEnd

Function un.onInit
    !insertmacro LADEVIR_READ_COMMAND_LINE
    ; Without a choice: the mode this folder was installed in.
    ${If} $Mode == ""
        ReadRegStr $0 HKLM "${UNINSTALL_KEY}" "InstallLocation"
        ${If} $0 == $INSTDIR
            StrCpy $Mode AllUsers
        ${Else}
            StrCpy $Mode CurrentUser
        ${EndIf}
    ${EndIf}
    ${If} $Mode == AllUsers
        Call un.IsAdmin
        ${If} $0 = 0
            ; The uninstaller in the folder, not a copy of it; _?= comes
            ; last and unquoted, as NSIS reads it.
            StrCpy $1 "$INSTDIR\uninstall.exe"
            StrCpy $2 "/AllUsers"
            ${If} ${Silent}
                StrCpy $2 "$2 /S"
            ${EndIf}
            StrCpy $2 "$2 _?=$INSTDIR"
            Call un.RemoveTempCopy
            Call un.RunElevated
            SetErrorLevel 5
            Quit
        ${EndIf}
    ${EndIf}
    Call un.UseMode
FunctionEnd

Section "Uninstall"
    Call un.CloseProgram
    !insertmacro LADEVIR_REMOVE_FILES
    ; Whatever still holds the program (another user's copy of it running),
    ; the registration stays, so that the uninstall can be run again.
    ${If} ${FileExists} "$INSTDIR\${PROGRAM}"
        MessageBox MB_OK|MB_ICONSTOP "Не удалось удалить $INSTDIR\${PROGRAM}: закройте программу и удалите её ещё раз." /SD IDOK
        Abort
    ${EndIf}
    Delete "$SMPROGRAMS\${PRODUCT}.lnk"
    ; Run from the folder (as Add/Remove Programs runs it), the uninstaller
    ; cannot remove itself: RemoveSelf leaves that to a command that waits
    ; for it to end.
    Delete "$INSTDIR\uninstall.exe"
    !insertmacro LADEVIR_REMOVE_FOLDERS
    RMDir "$INSTDIR"
    ; The per-user programs folder, if installing made it and nothing else is in it.
    ${If} $Mode == CurrentUser
        RMDir "$LOCALAPPDATA\Programs"
    ${EndIf}
    DeleteRegKey SHCTX "${UNINSTALL_KEY}"
SectionEnd

; A hidden command that waits until the file $1 can be deleted (the
; uninstaller that runs from it has ended), deletes it, then removes the
; folders $2 and $3 where they are empty.
Function un.RemoveAfterExit
    ; Not from within a folder it is to remove.
    SetOutPath $TEMP
    ExecShell "" "$SYSDIR\cmd.exe" '/d /q /c (for /l %i in (1,1,30) do @if exist "$1" (ping -n 2 127.0.0.1 >nul & del /f /q "$1")) & rd "$2" & rd "$3"' SW_HIDE
FunctionEnd

; Started as uninstall.exe, without _?=, NSIS runs a copy of the
; uninstaller from a folder of its own in Temp: that copy and its folder go.
Function un.RemoveTempCopy
    ${GetFileName} $EXEDIR $0
    StrCpy $0 $0 4
    ${If} $EXEDIR != $INSTDIR
    ${AndIf} $0 == "~nsu"
        StrCpy $1 $EXEPATH
        StrCpy $2 $EXEDIR
        StrCpy $3 $EXEDIR
        Call un.RemoveAfterExit
    ${EndIf}
FunctionEnd

Function un.onUninstSuccess
    ${If} $EXEDIR == $INSTDIR
        StrCpy $1 "$INSTDIR\uninstall.exe"
        StrCpy $2 $INSTDIR
        StrCpy $3 $INSTDIR
        ${If} $Mode == CurrentUser
            StrCpy $3 "$LOCALAPPDATA\Programs"
        ${EndIf}
        Call un.RemoveAfterExit
    ${Else}
        Call un.RemoveTempCopy
    ${EndIf}
FunctionEnd

Function un.onUninstFailed
    Call un.RemoveTempCopy
FunctionEnd

Function un.Cancelled
    Call un.RemoveTempCopy
FunctionEnd
