// The title with PixiJS: its Assets loader for the SVGs (rasterised at the drawn resolution) and
// the fonts, Sprites and NineSliceSprites tinted, Text for the labels.
// serve.py's Content-Security-Policy has no unsafe-eval: PixiJS's own module for that case.
import "pixi.js/unsafe-eval";
import { Application, Assets, Container, NineSliceSprite, Sprite, Text } from "pixi.js";
import { FONT, FONTS, ITEMS, LETTERBOX, PANEL_CORNER, SPRITES, fit, markWholeFrame } from "./title.mjs";

async function start() {
  const app = new Application();
  await app.init({ resizeTo: window, resolution: devicePixelRatio, autoDensity: true, background: LETTERBOX, antialias: true });
  document.body.appendChild(app.canvas);
  const f = fit(innerWidth * devicePixelRatio, innerHeight * devicePixelRatio);
  const textures = await Assets.load(
    SPRITES.map((name) => ({ alias: name, src: `assets/sprites/${name}.svg`, data: { resolution: f.scale } })),
  );
  await Assets.load(FONTS.map((font) => ({ src: font.file, data: { family: FONT, weights: [font.weight] } })));

  const title = new Container();
  for (const item of ITEMS) {
    let node;
    if (item.kind === "text") {
      node = new Text({ text: item.text, style: { fontFamily: FONT, fontWeight: "700", fontSize: item.size, fill: item.color }, resolution: devicePixelRatio * f.scale });
      node.anchor.set(item.align === "left" ? 0 : 0.5, 0.5);
    } else if (item.slice) {
      // Corners keep their own pixels in a nine-slice: scale the whole to make them `slice` units.
      const k = item.slice / PANEL_CORNER;
      node = new NineSliceSprite({ texture: textures[item.sprite], leftWidth: PANEL_CORNER, rightWidth: PANEL_CORNER,
        topHeight: PANEL_CORNER, bottomHeight: PANEL_CORNER, width: item.w / k, height: item.h / k });
      node.scale.set(k);
      node.pivot.set(item.w / k / 2, item.h / k / 2);
    } else {
      node = new Sprite(textures[item.sprite]);
      node.anchor.set(0.5);
      node.width = item.w;
      node.height = item.h;
    }
    if (item.kind === "image") {
      node.tint = item.tint;
      node.alpha = item.alpha;
    }
    node.position.set(item.x, item.y);
    title.addChild(node);
  }
  const place = () => {
    const g = fit(app.screen.width, app.screen.height);
    title.scale.set(g.scale);
    title.position.set(g.x, g.y);
  };
  place();
  app.renderer.on("resize", place);
  app.stage.addChild(title);
  app.render();
  markWholeFrame();
  window.anchorRenderer = app.renderer.name;
}
start();
