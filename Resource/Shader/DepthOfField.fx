// The look of play. Boards are drawn plain (pass 0), as flat silhouettes (pass 1) or faded
// towards the background by how many levels they lie behind the player (pass 2); skinned
// models with their bone palette (pass 5). Then the frame is blurred at half size (pass 6,
// and pass 3 for the zoom blur of a layer switch) and composited (pass 4, or pass 7 when the
// stage was drawn as finely as the target it lands on; pass 8 where the frame is wholly
// blurred): sharp at the player's level, blurrier the further behind.
technique TShader

common <<<
uniform mat4 mWVP;
uniform sampler2D SrcTex;
uniform sampler2D BlurTex;
uniform sampler2D SceneDepthTex;
uniform float g_fDepthZ;
uniform float g_fActiveDepthZ;
uniform float g_fBlackRatio = 1.0;
uniform float g_fLayerDistance = 1.0;
uniform float g_fBlurPixelRange;
uniform vec4 g_v4BGColor = vec4(1.0, 0.7, 0.7, 1.0);
uniform int DRAW_BG_LAYER_NUM = 10;
uniform vec4 g_v4SilhouetteColor = vec4(0.0, 0.0, 0.0, 1.0);
// Levels behind the player that stay sharp, and over how many more the blur grows to full.
uniform float g_fSharpLevels;
uniform float g_fBlurRampLevels;
uniform mat4 matView;
uniform mat4 matProj;
uniform int iBlendNum;
uniform mat4 matWorld[64];

// Fully transparent texels draw nothing, as under the game's alpha test.
bool Transparent(float alpha) { return floor(alpha * 255.0 + 0.5) == 0.0; }

// A vertex's clip position: blended by its bones when it has weights and bones are set
// (skinned models), otherwise by mWVP (boards).
vec4 PlaceVertex(vec3 position, vec4 weights, vec4 bones) {
    float held = weights.x + weights.y + weights.z + weights.w;
    if (iBlendNum <= 0 || held <= 0.0) {
        return mWVP * vec4(position, 1.0);
    }
    vec4 skinned = vec4(0.0);
    for (int i = 0; i < 4; ++i) {
        skinned += weights[i] * (matWorld[clamp(int(bones[i]), 0, 63)] * vec4(position, 1.0));
    }
    return matProj * matView * skinned;
}

// The composited pixel: the sharp and blurred frame mixed by how far behind the player's level
// the depth lies.
vec4 Composite(vec3 sharp, vec3 blurred, float depth) {
    // Depth back to view distance: d = A + B / z for the game's perspective.
    float viewZ = matProj[3][2] / (depth - matProj[2][2]);
    float activeViewZ = (matView * vec4(0.0, 0.0, g_fActiveDepthZ, 1.0)).z;
    float levelsBehind = (viewZ - activeViewZ) / g_fLayerDistance;
    float blur = clamp((levelsBehind - g_fSharpLevels) / g_fBlurRampLevels, 0.0, 1.0);
    // While a layer switch runs, the zoom-blurred copy takes over with its strength.
    blur = max(blur, clamp(g_fBlurPixelRange / 30.0, 0.0, 1.0));
    return vec4(mix(sharp, blurred, blur), 1.0);
}
>>>

pass 0
vertex <<<
void main() {
    gl_Position = ToTarget(PlaceVertex(inPosition.xyz, inBlendWeights, inBlendIndices));
    diffuse = inDiffuse;
    texel0 = inTexel0;
}
>>>
fragment <<<
void main() {
    vec4 colour = texture(SrcTex, texel0) * diffuse;
    if (Transparent(colour.a)) discard;
    fragment = vec4(colour.rgb * g_fBlackRatio, colour.a);
}
>>>

pass 1
vertex <<<
void main() {
    gl_Position = ToTarget(mWVP * vec4(inPosition.xyz, 1.0));
    diffuse = inDiffuse;
    texel0 = inTexel0;
}
>>>
fragment <<<
void main() {
    float alpha = texture(SrcTex, texel0).a * diffuse.a * g_v4SilhouetteColor.a;
    if (Transparent(alpha)) discard;
    fragment = vec4(g_v4SilhouetteColor.rgb, alpha);
}
>>>

pass 2
vertex <<<
void main() {
    gl_Position = ToTarget(mWVP * vec4(inPosition.xyz, 1.0));
    diffuse = inDiffuse;
    texel0 = inTexel0;
}
>>>
fragment <<<
void main() {
    vec4 colour = texture(SrcTex, texel0) * diffuse;
    // g_fDepthZ is the board's z + 0.1; levels lie g_fLayerDistance apart.
    float levelsBehind = max((g_fDepthZ - 0.1 - g_fActiveDepthZ) / g_fLayerDistance, 0.0);
    if (Transparent(colour.a) || levelsBehind > float(DRAW_BG_LAYER_NUM) + 0.5) discard;
    // Each level behind takes a quarter of the way that is left towards the background.
    float fade = 1.0 - pow(0.75, levelsBehind);
    fragment = vec4(mix(colour.rgb, g_v4BGColor.rgb, fade) * g_fBlackRatio, colour.a);
}
>>>

pass 3
vertex <<<
void main() {
    // The quad already covers the target.
    gl_Position = ToTarget(vec4(inPosition.xyz, 1.0));
    texel0 = inTexel0;
    texel1 = inTexel1;
    texel2 = inTexel2;
    texel3 = inTexel3;
}
>>>
fragment <<<
void main() {
    // Sets that lie within one texel of each other average to what one filtered sample at
    // their middle reads, at a quarter of the cost; the spread-out sets of the zoom blur are
    // read one by one.
    vec2 spread = abs(texel3 - texel0) * vec2(textureSize(SrcTex, 0));
    if (max(spread.x, spread.y) <= 1.0) {
        fragment = texture(SrcTex, 0.25 * (texel0 + texel1 + texel2 + texel3));
        return;
    }
    fragment = 0.25 * (texture(SrcTex, texel0) + texture(SrcTex, texel1) + texture(SrcTex, texel2) +
                       texture(SrcTex, texel3));
}
>>>

pass 4
fragment <<<
void main() {
    fragment = Composite(texture(SrcTex, texel0).rgb, texture(BlurTex, texel0).rgb,
                         texture(SceneDepthTex, texel0).r);
}
>>>

pass 5
vertex <<<
void main() {
    gl_Position = ToTarget(PlaceVertex(inPosition.xyz, inBlendWeights, inBlendIndices));
    diffuse = inDiffuse;
    texel0 = inTexel0;
}
>>>
fragment <<<
void main() {
    vec4 colour = texture(SrcTex, texel0) * diffuse;
    if (Transparent(colour.a)) discard;
    fragment = vec4(colour.rgb * g_fBlackRatio, colour.a);
}
>>>

pass 6
vertex <<<
void main() {
    // The quad already covers the target. The four sets lie within one texel of each other, so
    // one filtered sample at their middle reads their average; the middle is found here, once a
    // corner, and the fragment stage is a plain read, which a software renderer runs fastest.
    gl_Position = ToTarget(vec4(inPosition.xyz, 1.0));
    texel0 = 0.25 * (inTexel0 + inTexel1 + inTexel2 + inTexel3);
}
>>>
fragment <<<
void main() {
    // Kept apart from pass 3: a software renderer runs both sides of a branch, and this pass
    // runs four times a frame.
    fragment = texture(SrcTex, texel0);
}
>>>

pass 7
fragment <<<
void main() {
    // Texel for pixel: the sharp frame and its depth are read as they are, unfiltered.
    ivec2 texel = ivec2(texel0 * vec2(textureSize(SrcTex, 0)));
    fragment = Composite(texelFetch(SrcTex, texel, 0).rgb, texture(BlurTex, texel0).rgb,
                         texelFetch(SceneDepthTex, texel, 0).r);
}
>>>

pass 8
fragment <<<
void main() {
    // Where the composite takes the blurred frame alone: drawn only where the depth test finds
    // the stage far enough behind the player, so the sharp frame and the depth are not read.
    fragment = vec4(texture(BlurTex, texel0).rgb, 1.0);
}
>>>
