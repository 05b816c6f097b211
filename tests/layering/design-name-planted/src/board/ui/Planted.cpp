// Never compiled: the names check must find the design names below, and
// leave the ones in the string and the comment (Form1) alone.
class Form1 {
    void Command4_Click();
    int m_keta = 0;
    const char* objectName = "frmCtl";
};
