const W = "/work/wt/press/";
const { launch, phonePage, waitState, serve } = await import(W + "tests/web/harness.mjs");
const { Driver, MAIN, answerButton, stage } = await import(W + "tests/web/game.mjs");
const server = await serve(); const browser = await launch();
const page = await phonePage(browser);
await page.goto(server.url + "?driver"); await waitState(page, "driver");
const game = new Driver(page);
const quiz = stage(0)[0];
await game.step(3.0 + 2 / 60);
await game.click(MAIN + "/playButtonObject");
await game.step(5.3);
const n = await game.shown(answerButton(quiz, true));
const [x, y, w, h] = n.rect;
await game.click(answerButton(quiz, true));
for (let t = 0; t < 12; t++) {
  const shot = await game.ask({ cmd: "screenshot" });
  const px = await page.evaluate(async (png, x, y) => {
    const img = new Image(); img.src = "data:image/png;base64," + png; await img.decode();
    const c = document.createElement("canvas"); c.width = img.width; c.height = img.height;
    const cx = c.getContext("2d"); cx.drawImage(img, 0, 0);
    return Array.from(cx.getImageData(x, y, 1, 1).data);
  }, shot.png, Math.round(x + w / 2), Math.round(y + h / 2));
  console.log((t * 0.05).toFixed(2), JSON.stringify(px), Object.keys(shot));
  await game.step(0.05);
}
await browser.close(); await server.stop(); process.exit(0);
