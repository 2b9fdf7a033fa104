// The game played as a screen reader's user plays it: everything is found in the browser's
// accessibility tree (buttons by role and name, the question and the explanation as text, what is
// announced in the polite live region) and every press goes through the DOM element the tree
// names. The canvas is never touched.
import assert from "node:assert/strict";
import { test } from "node:test";
import { PREFS_KEY, stage } from "./game.mjs";
import { phonePage, sleep, waitFirstFrame, waitState, withSiteAndBrowser } from "./harness.mjs";

let server, browser;
withSiteAndBrowser((site, chromium) => ([server, browser] = [site, chromium]));

// The page's accessibility tree through the DevTools protocol.
class Reader {
  constructor(page, cdp) {
    this.page = page;
    this.cdp = cdp;
    this.heard = [];
  }
  async nodes() {
    const { nodes } = await this.cdp.send("Accessibility.getFullAXTree");
    const shown = nodes.filter((n) => !n.ignored);
    // What the live region says now, noted as it changes.
    for (const n of shown)
      if (n.role?.value === "status") {
        const said = shown
          .filter((m) => n.childIds?.includes(m.nodeId))
          .map((m) => m.name?.value ?? "")
          .join(" ")
          .trim();
        if (said && this.heard.at(-1) !== said) this.heard.push(said);
      }
    return shown;
  }
  static disabled(n) {
    return (n.properties ?? []).some((p) => p.name === "disabled" && p.value.value === true);
  }
  static pressable(n) {
    return n.role?.value === "button" || n.role?.value === "switch";
  }
  // Waits for a button (or switch) whose name `match`es that can be pressed; returns its node.
  async button(match, timeout = 20000) {
    const deadline = Date.now() + timeout;
    for (;;) {
      const nodes = await this.nodes();
      const b = nodes.find((n) => Reader.pressable(n) && match(n.name?.value ?? "") && !Reader.disabled(n));
      if (b) return b;
      if (Date.now() > deadline) {
        const names = nodes.filter(Reader.pressable).map((n) => n.name?.value);
        throw new Error(`no button ${match} among ${JSON.stringify(names)}`);
      }
      await sleep(100);
    }
  }
  async texts() {
    return (await this.nodes()).filter((n) => n.role?.value === "StaticText").map((n) => n.name?.value ?? "");
  }
  async waitText(text, timeout = 20000) {
    const deadline = Date.now() + timeout;
    while (!(await this.texts()).includes(text)) {
      if (Date.now() > deadline) throw new Error(`no text ${JSON.stringify(text)} in ${JSON.stringify(await this.texts())}`);
      await sleep(100);
    }
  }
  // Activates the DOM element behind an accessibility node, as assistive technology does.
  async activate(node) {
    const { object } = await this.cdp.send("DOM.resolveNode", { backendNodeId: node.backendDOMNodeId });
    await this.cdp.send("Runtime.callFunctionOn", {
      objectId: object.objectId,
      functionDeclaration: "function () { this.click(); }",
    });
    await this.cdp.send("Runtime.releaseObject", { objectId: object.objectId });
  }
  async press(match) {
    await this.activate(await this.button(match));
  }
}

const exactly = (name) => Object.assign((n) => n === name, { toString: () => JSON.stringify(name) });
const endsWith = (text) => Object.assign((n) => n.endsWith(" " + text) || n === text, { toString: () => `…${text}` });

test("a stage is played to its end through the accessibility tree alone", async () => {
  const page = await phonePage(browser);
  await page.goto(server.url);
  await page.evaluate(() => localStorage.clear());
  await page.reload();
  await waitState(page, "running");
  await waitFirstFrame(page);
  await page.evaluate(() => {
    window.canvasTouches = 0;
    for (const type of ["pointerdown", "pointerup", "touchstart", "mousedown", "click"])
      document.getElementById("game").addEventListener(type, () => window.canvasTouches++);
  });
  const cdp = await page.createCDPSession();
  await cdp.send("Accessibility.enable");
  await cdp.send("DOM.enable");
  const reader = new Reader(page, cdp);

  // The title: its texts and its three buttons, Play first.
  const play = await reader.button(exactly("Play"));
  const titleButtons = (await reader.nodes()).filter((n) => n.role?.value === "button").map((n) => n.name.value);
  assert.deepEqual(titleButtons.slice(0, 1), ["Play"]);
  assert.ok((await reader.texts()).includes("Hearts: 3"));
  await reader.activate(play);

  const quizzes = stage(0);
  for (const [i, quiz] of quizzes.entries()) {
    // The question is read from the tree; the answer is the quiz file's.
    await reader.waitText(quiz.question);
    const right = quiz.type === 1 ? exactly(quiz.answer === 1 ? "True" : "False") : endsWith(quiz.choices[quiz.answer - 1]);
    if (i === 0) {
      // A wrong answer first: the verdict is announced, the retry costs a heart.
      const wrong = quiz.answer === 1 ? "False" : "True";
      assert.equal(quiz.type, 1);
      await reader.press(exactly(wrong));
      await reader.press(exactly("Retry for one heart"));
      await reader.waitText(quiz.question);
    }
    await reader.press(right);
    // The explanation is readable text under the verdict; Next leads on.
    const next = await reader.button(exactly("Next"));
    assert.ok((await reader.texts()).includes(quiz.description), `quiz ${i + 1}: the explanation is read`);
    await reader.activate(next);
  }

  // The stage is cleared and stored; the second stage's first question comes.
  await reader.waitText(stage(1)[0].question, 30000);
  const stored = JSON.parse(await page.evaluate((k) => localStorage.getItem(k), PREFS_KEY));
  assert.equal(stored.CURRENT_STAGE_INDEX, 1);
  assert.equal(stored.CURRENT_HEART_AMOUNT, 1);
  const heard = reader.heard.join(" | ");
  console.log("announced: " + heard);
  for (const said of ["OMG", "Don't give up!", "WOW", "CLEAR!"]) assert.ok(heard.includes(said), `"${said}" in ${heard}`);
  assert.equal(await page.evaluate(() => window.canvasTouches), 0);
  await page.close();
});

test("Tab moves a visible focus between the buttons and Enter presses the focused one", async () => {
  const page = await phonePage(browser);
  await page.goto(server.url);
  await page.evaluate(() => localStorage.clear());
  await page.reload();
  await waitState(page, "running");
  const cdp = await page.createCDPSession();
  const reader = new Reader(page, cdp);
  await reader.button(exactly("Play"));
  await page.keyboard.press("Tab");
  const focused = () =>
    page.evaluate(() => {
      const el = document.activeElement;
      const style = getComputedStyle(el);
      return { tag: el.tagName, name: el.textContent, outline: style.outlineStyle, width: parseFloat(style.outlineWidth) };
    });
  assert.deepEqual(await focused(), { tag: "BUTTON", name: "Play", outline: "solid", width: 4 });
  await page.keyboard.press("Tab");
  assert.equal((await focused()).name, "Stages");
  await page.keyboard.down("Shift");
  await page.keyboard.press("Tab");
  await page.keyboard.up("Shift");
  await page.keyboard.press("Tab");
  await page.keyboard.press("Tab");
  assert.equal((await focused()).name, "Settings");
  // Enter opens the settings (not Play, the screen's main button, as well).
  await page.keyboard.press("Enter");
  await reader.button(exactly("Effects"));
  await sleep(500);
  const stored = JSON.parse((await page.evaluate((k) => localStorage.getItem(k), PREFS_KEY)) || "{}");
  assert.notEqual(stored.CURRENT_HEART_AMOUNT, 2, "Play was not pressed");
  // The covered title's buttons went with its focus: the popup's first button has it now.
  const inPopup = await focused();
  assert.equal(inPopup.tag, "BUTTON");
  assert.ok(["Close", "Effects"].includes(inPopup.name), `focus on ${inPopup.name}`);
  // The switches are heard as switches with their state, and a press turns it.
  const effects = () =>
    page.evaluate(() => {
      const el = [...document.querySelectorAll("#a11y-layer button")].find((b) => b.textContent === "Effects");
      return { role: el.getAttribute("role"), checked: el.getAttribute("aria-checked") };
    });
  assert.deepEqual(await effects(), { role: "switch", checked: "true" });
  await reader.press(exactly("Effects"));
  const deadline = Date.now() + 5000;
  while ((await effects()).checked !== "false" && Date.now() < deadline) await sleep(100);
  assert.deepEqual(await effects(), { role: "switch", checked: "false" });
  await page.close();
});
