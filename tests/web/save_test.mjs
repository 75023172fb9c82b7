// The saves in the browser: the commit record lives in IndexedDB with the files, and a save file lost there is
// restored from it at the next start (the player told), as on a desktop.
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';

const LING_QI = 'Screens/MainPanel/TopBar/lingQiTxtBox/lingQiTxt';
const TIP = 'Overlay/TextTip/Text';

// The IndexedDB of the save folder, as the page's IDBFS keeps it: one entry a path.
function saveEntries(page, command, key) {
  return page.evaluate((cmd, k) => new Promise((resolve, reject) => {
    const open = indexedDB.open('/save');
    open.onerror = () => reject(new Error('cannot open the IndexedDB of /save'));
    open.onsuccess = () => {
      const db = open.result;
      const tx = db.transaction(['FILE_DATA'], cmd === 'delete' ? 'readwrite' : 'readonly');
      const store = tx.objectStore('FILE_DATA');
      let result = null;
      if (cmd === 'delete') store.delete(k);
      else store.getAllKeys().onsuccess = (e) => { result = e.target.result.map(String); };
      tx.oncomplete = () => { db.close(); resolve(result); };
      tx.onerror = () => reject(new Error('IndexedDB: ' + tx.error));
    };
  }), command, key);
}

export async function saveScenarios({ launch, openGame, waitForText, texts, tapNode, check, url }) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'tiandao-saves-'));
  let browser;
  try {
    browser = await launch(profile);
    let { page, problems } = await openGame(browser, url);
    await waitForText(page, (m) => m.has(LING_QI), 'the main screen');
    // Some progress of its own, so the restored record cannot be mistaken for a new one.
    for (let i = 0; i < 6; i += 1) {
      await tapNode(page, 'LinqQiAdd');
      await new Promise((r) => setTimeout(r, 300));
    }
    await waitForText(page, (m) => m.get(LING_QI) !== '2000', '灵气 to rise');
    // Hidden: the game saves and the page copies the folder to IndexedDB.
    const saved = await page.evaluate(() => {
      const shown = window.tiandao.texts();
      Object.defineProperty(document, 'visibilityState', { value: 'hidden', configurable: true });
      document.dispatchEvent(new Event('visibilitychange'));
      return /lingQiTxt\t([^\n]*)/.exec(shown)[1];
    });
    await page.waitForFunction(() => !window.tiandao.savesPending(), { timeout: 60000 });
    const keys = await saveEntries(page, 'list');
    check(keys.includes('/save/save.journal') && keys.includes('/save/AllDate.json'),
      `the commit record is in IndexedDB beside the saves (${keys.filter((k) => k.endsWith('.journal')).join(', ')})`);
    check(!keys.some((k) => k.endsWith('.tmp')), 'no temporary file reached IndexedDB');
    // The player record is lost from the browser's storage; the others and the journal stay.
    await saveEntries(page, 'delete', '/save/AllDate.json');
    check(problems.length === 0, `no page errors before the loss${problems.length ? ': ' + problems.join(' | ') : ''}`);
    browser.process().kill('SIGKILL');
    await new Promise((r) => browser.process().once('exit', r));

    browser = await launch(profile);
    ({ page, problems } = await openGame(browser, url));
    const t = await waitForText(page, (m) => m.get(TIP) === '存档文件丢失，已用最后一次保存恢复', 'the restore tip');
    check(true, `a lost save file is restored from the journal and the player told: ${t.get(TIP)}`);
    await waitForText(page, (m) => m.has(LING_QI), 'the main screen after the restore');
    await new Promise((r) => setTimeout(r, 300));
    const now = (await texts(page)).get(LING_QI);
    check(now === saved && saved !== '2000', `the restored 灵气 is the saved one: ${now} (saved ${saved})`);
    check(problems.length === 0, `no page errors after the restore${problems.length ? ': ' + problems.join(' | ') : ''}`);
  } finally {
    if (browser) await browser.close().catch(() => {});
    fs.rmSync(profile, { recursive: true, force: true });
  }
}
